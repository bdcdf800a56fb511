/*
 * Joins the chat widgets of the battle to the server's signals. A live line passes the room and
 * addressee test and then the list's own test for duplicates, and only a line that was really
 * added brings the frame up; a replayed line goes straight to a row. A line typed here goes to the
 * server, or in an offline match directly into the same receiving path. The frame is hidden until
 * the first line, and the fold button inside it works on the list alone.
 */
#include "battleui/chat/chat_mngr_battle.h"

#include "battleui/chat/chat_view.h"
#include "battleui/hud/hud_style.h"
#include "battleui/ui_mngr.h"
#include "core/safe_calculator.h"
#include "engine/ui/ui.h"
#include "engine/world.h"
#include "match/server_base.h"
#include "protocol/contacts.h"

namespace vx {

using namespace ui;

namespace {

widget& slot_chat_battle(widget& list, const strct_chat_msg& line) {
    // A line with an addressee has a tint of its own, to stand apart from those for the whole
    // room.
    const color tint = line.ToPlayer.empty() ? rgb(0xf7f901) : rgb(0x33ff00);
    auto& made = list.add<column>().gap(0);
    made.add<label>(escape(line.SenderName), 14).bold().tint(tint).may_elide();
    made.add<label>(escape(line.MsgText), theme::caption);
    return made;
}

} // namespace

chat_mngr_battle::chat_mngr_battle(ui_mngr& screen) : hud(screen) {
    named("battle_chat");
    frame = &add<panel>().anchored(anchor::top_left).margin({.top = 250, .left = hud::margin});
    frame->arrange_as(flow::row).align_items(align::start).padding(0).gap(0).visible(false);
    base_chat_list = &frame->add<chat_view>(slot_chat_battle).named("chat_lines");
    base_chat_list->width(230).max_height(140).gap(4).margin({.top = 6, .right = 12, .bottom = 6});
    base_chat_list->evicts_first_arrival = true;
    btn_fold =
        &frame->add<button>("fold_chat", "", [this] { show_list(!base_chat_list->visible()); }).quiet();
    // Starts folded. This also gives the fold button its icon, so both widgets must exist by now.
    show_list(false);

    server_base& sv = hud.sv;
    // A replay has nobody to write to, so it gets no button for the box.
    if (!sv.match.its_replay)
        hud.places.actions->add<hud::square_button>("open_chat", "chat", [this] { open_chat_box(); });
    sv.chat.on_battle_line.subscribe(*this, [this](const strct_chat_msg& line) { recivebattlechat(line); });
    sv.replay.on_chat_line.subscribe(*this, [this](const strct_chat_msg& line) { for_replay(line); });
}

std::string chat_mngr_battle::account() const {
    return world().service<safeCalculator>().GetString("email", "");
}

std::string chat_mngr_battle::get_ally_name() const {
    const match_state& match = hud.sv.match;
    // The first other player with our team tag is taken; with none, the name is empty.
    for (const player_model& each : match.room.players)
        if (each.teamtag == match.team_tag && each.netid != match.mynetid)
            return each.netid;
    return {};
}

void chat_mngr_battle::for_replay(const strct_chat_msg& line) {
    frame->show();
    base_chat_list->append_row(line);
}

void chat_mngr_battle::open_chat_box() {
    // One box at a time. The handle empties when the box is destroyed, and the button can then
    // open a new one.
    if (chat_box)
        return;
    auto& box = hud.places.popups->add<panel>(surface::solid).named("chat_box");
    box.anchored(anchor::top).margin({.top = 150}).width(640).arrange_as(flow::row).padding(8).gap(hud::gap);
    input_chat_msg = &box.add<text_input>("chat_text", "پیام شما").max_length(chat_view::longest_line);
    input_chat_msg->grow().on_submit = [this](const std::string&) { post(false); };
    box.add<button>("send_all", "همه", [this] { post(false); }).icon("send", 22).primary();
    // With two players in the room there is no separate button for an ally.
    if (hud.sv.match.room.players.size() > 2)
        box.add<button>("send_ally", "هم‌تیمی", [this] { post(true); }).icon("allies", 22);
    box.add<button>("close", "", [&box] { box.destroy(); }).icon("close", 22).quiet();
    chat_box = box;
    input_chat_msg->focus();
}

// Called only from the widgets of the open box, because it reads their text field.
void chat_mngr_battle::post(bool to_ally) {
    server_base& sv = hud.sv;
    if (!sv.chat.may_chat())
        return;
    // Blanks are trimmed for this test alone; the text is sent as it was typed.
    if (trim_blanks(input_chat_msg->text()).empty())
        return hud.show_msg("متن معتبر نیست!");

    const strct_chat_msg line{.SenderId = account(),
                              .SenderName = world().service<safeCalculator>().GetString("name", ""),
                              .MsgText = input_chat_msg->text(),
                              .MsgType = chat_type_battle,
                              .RoomId = sv.match.room.room_id,
                              .TeamTag = sv.match.team_tag,
                              .ToPlayer = to_ally ? get_ally_name() : ""};
    // Offline no server hands the line back, so it is received here as if it had come in.
    if (sv.match.offline_mode)
        recivebattlechat(line);
    else if (!sv.chat.SendGloabalChat(line))
        return hud.show_msg(chat_not_sent);
    // Reached only once the line is on its way. After a failure the text stays in the field for
    // another try.
    input_chat_msg->text("");
}

void chat_mngr_battle::recivebattlechat(const strct_chat_msg& line) {
    // The sender counts as well as the addressee, so that players see their own lines to an ally.
    const bool for_me = line.ToPlayer.empty() || line.ToPlayer == account() || line.SenderId == account();
    // The call to receive stands last because it adds the line; a line for another room or player
    // must not get that far.
    if (line.RoomId == hud.sv.match.room.room_id && for_me && base_chat_list->receive(line))
        show_new_line();
}

void chat_mngr_battle::show_new_line() {
    frame->show();
    // The newest line is at the top.
    base_chat_list->scroll_to(0);
    // Only the first line unfolds the list. The flag is set whether or not the list was open, so a
    // player who folds it later is not overruled.
    if (!std::exchange(first_msg_inserted, true) && !base_chat_list->visible())
        show_list(true);
}

void chat_mngr_battle::show_list(bool on) {
    base_chat_list->visible(on);
    btn_fold->icon(on ? "left" : "right", 22);
}

} // namespace vx
