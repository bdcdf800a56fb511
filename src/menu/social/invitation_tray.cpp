/*
 * Turns each invitation the server service reports into a card that waits about fifteen seconds
 * for an answer. The tray's constructor subscribes to the invitations; show_invite drops older
 * cards of the same inviter, adds the new one and brings the tray forward. A card goes by a tap on
 * one of its buttons or by its own countdown. A rejection or a countdown that runs out also asks
 * the tray to look, a second later, whether it can hide.
 */
#include "menu/social/invitation_tray.h"

#include "engine/ui/ui.h"
#include "match/server_base.h"
#include "menu/social/player_row.h"
#include "menu/ui_menu.h"

namespace vx {

using namespace ui;

namespace {

// Only max_player 2 reads as one against one; any other value reads as two against two.
std::string invitation_text(const room_model& room) {
    static constexpr const char* styles[] = {"<color=#4ECDC4>زرمیتان</color>",
                                             "<color=#FFEF00>جنگ زمینی</color>",
                                             "<color=#00FF03>جنگ ترکیبی</color>"};
    std::string text = room.is_friendly ? "شما را به یک نبرد دوستانه " : " شما را به یک دوئل ";
    text += room.max_player == 2 ? "تک به تک" : "دو به دو";
    text += " در سبک ";
    // The cast would turn a negative battle_mode into a huge number, so this one test keeps out
    // values below 0 as well as 3 and above. The text then simply carries no style name.
    if (std::size_t(room.battle_mode) < std::size(styles))
        text += styles[room.battle_mode];
    return text + (room.is_friendly ? " دعوت کرده است" : " دعوت کرده است ");
}

class btn_info_room_invite final : public panel {
public:
    btn_info_room_invite(ui_menu& menu, invitation_tray& tray, const player_model& inviter,
                         const room_model& room)
        : panel(surface::solid), inviter_user(inviter.username), tray(tray) {
        named("room_invite").padding(12).gap(8);
        auto& who = add<player_row>(menu, inviter.name, inviter.xp);
        timertxt = &who.add<label>().named("timertxt").heading().tint(theme::accent).width(34);
        add<label>(invitation_text(room), 18).centered();

        auto& answers = add<grid>(2);
        answers
            .add<button>("accept", "قبول",
                         [this, &menu, id = room.room_id] {
                             menu.sv().invites.send_accept_invite_room(id);
                             destroy();
                         })
            .primary();
        answers.add<button>("reject", "رد", [this] {
            this->tray.chk_empty_invite();
            destroy();
        });
    }

    // A copy of the account's username, by which show_invite finds the older cards of the same
    // inviter.
    const std::string inviter_user;

private:
    void attached() override {
        pop_in();
        run(count_down());
    }

    // Shows 15, waits a real second, shows 14 and so on down to 1, then 0, so the card ends itself
    // after about 15 seconds.
    routine count_down() {
        for (int left = 15; left > 0; --left) {
            timertxt->text(std::to_string(left));
            co_await wait_real(1s);
        }
        timertxt->text("0");
        // The tray looks only after a wait of its own, so it can be asked before this card is
        // gone. destroy() stays last, as nothing of the card may be used after it.
        tray.chk_empty_invite();
        destroy();
    }

    invitation_tray& tray;
    label* timertxt;
};

} // namespace

invitation_tray::invitation_tray(ui_menu& menu) : menu(menu) {
    named("invitations_waiting").anchored(anchor::top).width(480).max_height(600).margin(14);
    arrange_as(flow::column).gap(8).visible(false);
    btn_panel_invite_room =
        &add<button>("btn_panel_invite_room").primary().padding(14, 4).align_self(align::center);
    btn_panel_invite_room->icon("up", 22);
    btn_panel_invite_room->on_tap = [this] { show_hide_panel_invite(); };
    content_invite_room = &add<scroll>().gap(8);

    server_base& sv = menu.sv();
    sv.invites.on_invite.subscribe(*this, [this](auto& inviter, auto& room) { show_invite(inviter, room); });
    sv.connection.on_server_changed.subscribe(*this, [this] { content_invite_room->clear(); });
}

void invitation_tray::show_invite(const player_model& inviter, const room_model& room) {
    std::vector<widget*> older;
    // The cast holds because show_invite alone fills this list, and only with these cards; another
    // kind of child would make it undefined. Matches are collected first and destroyed after the
    // loop, so the walk is not disturbed.
    for (const auto& card : content_invite_room->children())
        if (static_cast<btn_info_room_invite&>(*card).inviter_user == inviter.username)
            older.push_back(card.get());
    for (widget* card : older)
        card->destroy();
    content_invite_room->add<btn_info_room_invite>(menu, *this, inviter, room);
    if (const std::size_t cards = content_invite_room->children().size(); cards > 0) {
        btn_panel_invite_room->text(std::to_string(cards));
        show();
        bring_to_front();
    }
}

void invitation_tray::show_hide_panel_invite() {
    // Folding hides only the cards; the button stays, so they can be unfolded again.
    content_invite_room->visible(!content_invite_room->visible());
    btn_panel_invite_room->icon(content_invite_room->visible() ? "up" : "down", 22);
}

void invitation_tray::chk_empty_invite() {
    court_invite_btn.restart(hide_when_empty());
}

// Looks at the list after the wait, not before: an invitation that came in meanwhile keeps the
// tray up.
routine invitation_tray::hide_when_empty() {
    co_await wait_real(1s);
    if (content_invite_room->children().empty())
        hide();
}

} // namespace vx
