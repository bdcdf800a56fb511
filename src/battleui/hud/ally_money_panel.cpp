/*
 * Lets the player send money to an ally, ask for it and answer the ally's request. The window
 * holds no amounts of its own: its buttons call `money_transfers`, and its labels read the amounts
 * back from there each frame. `fill` builds the content once `open` has added the window to its
 * parent.
 */
#include "battleui/hud/ally_money_panel.h"

#include <fmt/core.h>

#include "engine/ui/ui.h"
#include "match/relay/money_transfers.h"

namespace vx {

ally_money_panel::ally_money_panel(money_transfers& transfers)
    : dialog("panel_money", "تبادل پول با متحد", [this] { destroy(); }), transfers(transfers) {}

void ally_money_panel::fill() {
    add_request();
    add_amount();
    // Sending closes the window only when `send_moneyally` returns true, so after a failure the
    // player can change the amount and try again. A request closes it in either case.
    add_button("send_money", "ارسال", [this] {
        if (transfers.send_moneyally())
            destroy();
    }).primary();
    add_button("request_money", "درخواست", [this] {
        transfers.send_reqmoneyally();
        destroy();
    });
}

void ally_money_panel::add_request() {
    auto& request = body().add<ui::panel>(ui::surface::card).named("panel_moneyreq").highlight();
    auto& text = request.add<ui::label>().centered();
    auto& answers = request.add<ui::row>();
    answers
        .add<ui::button>("accept", "قبول",
                         [this] {
                             if (transfers.send_acceptmoneyally())
                                 destroy();
                         })
        .primary()
        .grow();
    answers
        .add<ui::button>("refuse", "رد",
                         [this] {
                             transfers.rejectsendmoneyally();
                             destroy();
                         })
        .grow();

    // Shown as the panel opens, when a request waits. A newer request replaces the amount, and the player
    // must see what is about to be accepted.
    request.visible(transfers.recivedreqmoney);
    // `text` refers to the label in the window, not to a local object, so the callback can use it
    // after this function has returned.
    each_frame([&, this] {
        text.text(fmt::format("متحد شما از شما مبلغ {} درخواست کرده است.", transfers.nm_money_ally_reg));
    });
}

void ally_money_panel::add_amount() {
    auto& chooser = body().add<ui::row>().justify(ui::align::center).padding(0, 8).gap(20);
    chooser.add<hud::square_button>("plus", "plus", [this] { transfers.plus_money_ally(); });
    auto& txt_reqmoney = chooser.add<ui::label>().named("amount").title().centered().width(150);
    chooser.add<hud::square_button>("minus", "minus", [this] { transfers.mines_money_ally(); });
    each_frame([&, this] { txt_reqmoney.text(hud::money_text(transfers.nm_money_ally_mustsend)); });
}

// The tap handler captures both parameters by reference, so the transfers and the popup layer must
// outlive the button.
exchange_button::exchange_button(money_transfers& transfers, ui::widget& popups)
    : square_button("exchange", "gift", [&] { ally_money_panel::open(popups, transfers); }),
      transfers(transfers) {}

void exchange_button::attached() {
    each_frame([this] { transfers.recivedreqmoney ? primary() : secondary(); });
}

} // namespace vx
