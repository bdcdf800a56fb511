/*
 * Passes chat lines between the server connection and the chats. Received battle lines are raised
 * at any time, world lines only while `scene_ready()` is false, and a line of another type is
 * dropped.
 */
#include "match/social/chat_link.h"

#include "core/myfunc_helper.h"
#include "core/safe_calculator.h"
#include "match/server_base.h"
#include "protocol/messages.h"

namespace vx {

chat_link::chat_link(server_base& owner) : match_part(owner) {
    sv.connection.on<to_client::chat_msg>([this](auto& m) {
        if (m.line.MsgType == chat_type_battle)
            on_battle_line(m.line);
        else if (m.line.MsgType == chat_type_world && !sv.setup.scene_ready())
            on_world_line(m.line);
    });
}

// Callers test offline mode first, and a report tests the connection too, so a refusal for those
// reasons shows no message. The lock is tested before the guest check, so a locked guest gets only
// the lock's message.
bool chat_link::may_chat() {
    if (!myfunc_helper::chk_chat_lock(store))
        return !refuse_guest();
    sv.show_msg(store.GetInt("chat_ban", 0) == 1 ? "چت متنی توسط مدیر برای شما مسدود شده است"
                                                 : "چت متنی فعلا در دسترس نیست");
    return false;
}

bool chat_link::SendGloabalChat(const strct_chat_msg& line) {
    return !match.offline_mode && may_chat() && sv.connection.send(to_server::chat_msg{line});
}

bool chat_link::ReportGloabalChat(const strct_chat_msg& line) {
    return !match.offline_mode && sv.connection.connected_to_sv() && may_chat() &&
           sv.connection.send(to_server::report_chat_msg{account(), line});
}

} // namespace vx
