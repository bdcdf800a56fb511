/*
 * Handles a tap on an object, puts its cards on the panel and takes the cost of a used card. A tap
 * on the owner's copy selects the object first and then shows its cards, since later refreshes
 * through chk_card go by that selection. Other copies show at most a health bar, and only keep
 * count of what the owner spent.
 */
#include "core/cards/card_holder.h"

#include "core/objects/chkcollide.h"
#include "core/objects/health.h"
#include "core/objects/hidden.h"
#include "core/player/pl_controller.h"
#include "engine/audio/sound.h"
#include "engine/log.h"

namespace vx {

void card_holder::on_tap() {
    if (client()) {
        if (myhide().visible())
            myhealth().show_healthbar();
        return;
    }
    if (chkray::chkrayavaible(world()) || !takes_taps())
        return;
    myplctrl().panel.select(this);
    myhealth().show_healthbar();
    play_sound(world(), "select");
    on_selected();
    // An object still being built is selected and shows its health, but gets no cards from the
    // tap.
    if (entry().built())
        show_card();
}

void card_holder::show_card() {
    if (client() || !entry().alive())
        return;
    card_definition sell;
    sell.name = "فروش";
    sell.icon = "sell";
    sell.is_btn = true;

    auto faces = panel_row();
    // The number 0 can also belong to an ordinary card, so the sell card is told apart by its
    // flag.
    if (offers_sale())
        faces.emplace_back(face_of(sell, 0)).is_sell_card = true;
    myplctrl().panel.show_cards(*this, std::move(faces));
}

void card_holder::chk_card() {
    if (is_selected())
        show_card();
}

bool card_holder::is_selected() const {
    return myplctrl().panel.last_item_select() == this;
}

void card_holder::serverdata(strct_card card) {
    myplctrl().send_card(std::move(card));
}

// The aircraft number starts out equal to the card number; a caller that needs another sets it
// afterwards.
card_face card_holder::face_of(const card_definition& card, int nmcard) {
    return {.card = card, .mybase = this, .nmcard = nmcard, .nm_aircraft = nmcard};
}

bool card_holder::pay_for(const strct_card& card, bool log_shortage) {
    // The owner's game pays; this copy counts it as paid.
    if (client()) {
        // Counted only for a player without a wallet on this copy, and not in a replay.
        if (pl_controller& player = myplctrl(); !player.wallet_of(myuid().owner) && !player.match.its_replay)
            player.purses.spent(myuid().owner, card.cost);
        return true;
    }
    // Tested before anything is taken, so a refused card leaves the money as it was.
    if (!myplctrl().money.chk_have_money_safe(card.cost)) {
        if (log_shortage)
            log_info(world(), "need money");
        return false;
    }
    myplctrl().money.reduce_money_safe(card.cost);
    return true;
}

} // namespace vx
