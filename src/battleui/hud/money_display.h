// The local player's money.
#pragma once

#include "battleui/hud/hud_style.h"
#include "core/player/wallet.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/pictures.h"

namespace vx {

// Shows the wallet's amount and keeps it current: one function writes the label, once at
// construction for the starting amount and again on each change. It holds the wallet by reference,
// so the wallet must outlive the subscription.
struct money_display final : ui::panel {
    explicit money_display(wallet& money) {
        arrange_as(ui::flow::row).padding(12, 0).size(176, ui::theme::touch_size);
        add<ui::icon>("money", 28, ui::theme::accent);
        auto& txt_money = add<ui::label>().named("money").heading().one_line().centered().grow();
        const auto upt_txt_money = [&] { txt_money.text(hud::money_text(money.get_safe_money())); };
        money.on_changed.subscribe(*this, upt_txt_money);
        upt_txt_money();
    }
};

} // namespace vx
