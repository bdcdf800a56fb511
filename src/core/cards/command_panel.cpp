/*
 * Keeps what the shared panel shows and which object was tapped, and tells listeners after each
 * change. Every change of content goes through show(), which stores the kind, the owner and the
 * cards before it raises on_changed, so a listener reads the new state. Clearing the panel leaves
 * the selection alone; only chk_ui_item() drops both.
 */
#include "core/cards/command_panel.h"

#include "core/cards/card_holder.h"

namespace vx {

card_holder* command_panel::source() const {
    return row_of.get();
}

card_holder* command_panel::last_item_select() const {
    return selected.get();
}

void command_panel::select(card_holder* tapped) {
    selected = tapped;
    on_selected();
}

void command_panel::show(content what, card_holder* of, std::vector<card_face> faces) {
    showing = what;
    row_of = of;
    row = std::move(faces);
    on_changed();
}

void command_panel::clear() {
    show(content::empty);
}

void command_panel::chk_ui_item() {
    select(nullptr);
    show(content::build_menu);
}

// A panel with nothing in it counts as empty, whatever it last showed.
void command_panel::reinitilize() {
    if (showing == content::empty || showing == content::build_menu || row.empty())
        chk_ui_item();
}

void command_panel::show_cards(card_holder& of, std::vector<card_face> faces) {
    show(content::cards, &of, std::move(faces));
}

void command_panel::card_handled(strct_obj_base& by) {
    bool answers = true;
    if (fast_action_activated)
        answers_fast_cards(by, answers);
    if (fast_action_activated && answers) {
        // Cleared before the event, so a listener that sets the flag again keeps it set.
        fast_action_activated = false;
        on_fast_action_done(&by);
    }
}

void command_panel::show_fast_bar(std::vector<card_face> faces) {
    show(content::fast_bar, nullptr, std::move(faces));
}

void command_panel::remove_cards_of(const card_holder& of) {
    // Goes by each card's own object, not by row_of, so a fast bar loses its cards too. Without a
    // match no event is raised.
    if (std::erase_if(row, [&](const card_face& each) { return each.mybase == &of; }) == 0)
        return;
    if (row.empty())
        clear();
    else
        on_changed();
}

} // namespace vx
