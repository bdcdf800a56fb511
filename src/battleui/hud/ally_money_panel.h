// Money between allies: the button on the screen, and the window in which the player gives, asks and answers.
#pragma once

#include "battleui/hud/hud_style.h"
#include "engine/ui/dialog.h"

namespace vx {

class money_transfers;

class ally_money_panel final : public ui::dialog {
public:
    explicit ally_money_panel(money_transfers& transfers);
    static void open(ui::widget& over, money_transfers& transfers) {
        over.add<ally_money_panel>(transfers).fill();
    }

private:
    void fill();
    void add_request();
    void add_amount();

    money_transfers& transfers;
};

// Turns amber while the ally waits for an answer.
class exchange_button final : public hud::square_button {
public:
    exchange_button(money_transfers& transfers, ui::widget& popups);

private:
    void attached() override;

    money_transfers& transfers;
};

} // namespace vx
