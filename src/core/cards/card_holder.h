// The base of whatever the player taps for its cards: buildings, ground units, ships and helicopters.
// A used card goes out through `serverdata`, and comes back on every copy through `recivedata`.
#pragma once

#include "core/cards/card_face.h"
#include "core/objects/match_component.h"

namespace vx {

class card_holder : public match_component {
public:
    // Its cards as they stand now, without the sell card. The fast bars, the computer players and the
    // tests read this too, so it works on every copy.
    virtual std::vector<card_face> card_row() = 0;

    // Puts its cards on the command panel, and the sell card last (`set_sell_card`). It is also the
    // missile sites' `recheakc_card`, which does nothing on a copy.
    void show_card();
    // The same, but only while it is the selected object.
    void chk_card();
    // `chk_navycard_show`, the airports' `chk_airportcard_show`, and the missile sites' `chk_mycard`: whether
    // it is the object that the local player tapped last.
    bool is_selected() const;

    virtual void serverdata(strct_card card);
    // Whether a card that its owner cannot pay for leaves "need money" in the log.
    virtual bool logs_shortage() const { return true; }
    virtual void recivedata(const strct_card& card) = 0;
    // Whether the card only calls an aircraft home, which aims at nothing, whatever place it carries.
    virtual bool calls_home(const strct_card& /*card*/) const { return false; }

protected:
    void on_tap() override;
    // What the panel shows, where that is more than its commands: another view, or a switch between views.
    virtual std::vector<card_face> panel_row() { return card_row(); }
    virtual bool takes_taps() const { return entry().alive(); }
    // Whether its row ends with the sell card.
    virtual bool offers_sale() const { return true; }
    // The owner has tapped it: show range rings and the like.
    virtual void on_selected() {}

    // A usable face that sends the card with this number here.
    card_face face_of(const card_definition& card, int nmcard);
    // On the owner's copy takes the card's cost, or gives false. Other copies pay nothing.
    bool pay_for(const strct_card& card, bool log_shortage = true);
};

} // namespace vx
