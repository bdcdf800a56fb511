// What the battle screen's one shared panel holds: the build bar, one object's cards or a fast bar.
#pragma once

#include "core/cards/card_face.h"
#include "engine/event.h"

namespace vx {

class command_panel {
public:
    enum class content { empty, build_menu, cards, fast_bar };

    content shows() const { return showing; }
    const std::vector<card_face>& cards() const { return row; }
    // Whose cards they are; empty for a fast bar.
    card_holder* source() const;

    // The object that the player tapped last, until the build bar comes back.
    card_holder* last_item_select() const;
    void select(card_holder* tapped);

    void clear();
    // Shows the build bar.
    void chk_ui_item();
    // Shows it afresh, unless some cards are open.
    void reinitilize();
    void show_cards(card_holder& of, std::vector<card_face> faces);
    void show_fast_bar(std::vector<card_face> faces);
    // Takes out the cards that command this object.
    void remove_cards_of(const card_holder& of);

    // Set while a card from a fast bar is on its way.
    bool fast_action_activated = false;

    // The object that a card of the local player went to has carried it out (a ground unit, ship or
    // helicopter: has taken it). A card from a fast bar is then home, if the object is one that answers
    // for fast cards; one that refused the card does not call this, so the flag waits for the next.
    void card_handled(strct_obj_base& by);

    event<> on_changed, on_selected;
    // Asked before the flag is cleared: a screen with fast bars sets the answer to false for an object
    // that answers for none. Without such a screen every object answers.
    event<const strct_obj_base&, bool&> answers_fast_cards;
    // A card from a fast bar has been dealt with by this object, which may be gone: its bar wants rebuilding.
    event<strct_obj_base*> on_fast_action_done;

private:
    void show(content what, card_holder* of = nullptr, std::vector<card_face> faces = {});

    content showing = content::empty;
    std::vector<card_face> row;
    handle<card_holder> row_of, selected;
};

} // namespace vx
