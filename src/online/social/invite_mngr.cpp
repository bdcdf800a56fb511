/*
 * Asks the back end for the player's invite code and count, sends a friend's code, and works out
 * which factions can be taken. Replies leave their results in the store, and the state of a
 * reward, the progress and the send button are computed from there on each call, together with two
 * flags for the code request. Whatever alters them raises `on_changed`, so that a screen reads
 * them again.
 */
#include "online/social/invite_mngr.h"

#include <algorithm>

#include "core/safe_calculator.h"
#include "engine/device/device_info.h"

namespace vx {
namespace {

constexpr char fetching[] = "در حال دریافت اطلاعات...";
constexpr char no_connection[] = "خطا در برقرای ارتباط با سرور!";
constexpr double timer_set_code = 5;

} // namespace

// `code` is null for a request without one, and the field is then left out altogether.
http_request invite_mngr::request_for(const char* stuff, const std::string* code) const {
    http_fields fields{{"api_key", host.address.keys.invite},
                       {"sys_id", host.device.device_id},
                       {"pl_username", host.account_id()}};
    if (code)
        fields.emplace_back("invite_code", *code);
    fields.emplace_back("stuff", stuff);
    return host.form(web_script::invite, fields);
}

void invite_mngr::chk_invite_avaible() {
    if (host.is_guest())
        show(online_text::not_as_guest);
    else
        run(check_player());
}

routine invite_mngr::check_player() {
    show(fetching);
    const http_reply reply = co_await host.send(request_for("check_player", nullptr));
    if (!reply.ok()) {
        show(no_connection + reply.error);
        co_return;
    }
    // The panel opens once the server has answered, before the body is judged; without a
    // connection it stays closed.
    on_open();
    const json_value record = json_of(reply);
    if (record["status"].text() == "success") {
        show("اطلاعات دریافت شد");
        mycode = record["mycode"].text();
        store.set_chksum("count_invite", record["nm_invite_complete"].integer());
        // The store is up to date again, so the send button now follows the reward's state alone.
        code_answered = false;
        on_changed();
    } else if (record.is_object()) {
        show("خطا در دریافت اطلاعات، چند دقیقه ی بعد امتحان کنید");
    }
}

void invite_mngr::SendInviteCode(const std::string& code) {
    // The empty code is checked first and does not use up the wait.
    if (code.empty())
        show("کد دعوت غیرمجاز است");
    else if (real_time() < next_code_at)
        show("5 ثانیه ی دیگر امتحان کنید");
    else
        run(set_invite_code(code));
}

routine invite_mngr::set_invite_code(std::string code) {
    // The wait counts from the sending, not from the reply: a code sent at 100 s blocks the next
    // one until 105 s.
    next_code_at = real_time() + timer_set_code;
    sending = true;
    on_changed();
    show(fetching);
    const http_reply reply = co_await host.send(request_for("set_invite_code", &code));
    const json_value record = json_of(reply);
    if (!reply.ok())
        show(no_connection + reply.error);
    else if (record.is_object())
        show(record["message"].text());
    // This only makes the code's reward available; get_reward is what takes it.
    if (record["status"].text() == "success")
        store.set_chksum("reward_sabt_code", 1);
    // Reached after a failure too, or the send button would stay disabled.
    sending = false;
    code_answered = true;
    on_changed();
}

int invite_mngr::count_invite() const {
    return store.GetInt("count_invite", 0);
}

// The taken mark is looked at first, so a later count cannot reopen a reward. With 6 invitations
// and nothing taken, the reward for 5 is available and the one for 7 out of reach.
reward_state invite_mngr::state_of(const invite_reward& reward) const {
    if (store.GetInt(reward.key, 0) == 1)
        return reward_state::taken;
    const bool earned = reward.invitations == 0 ? store.GetInt("reward_sabt_code", 0) == 1
                                                : count_invite() >= reward.invitations;
    return earned ? reward_state::available : reward_state::out_of_reach;
}

bool invite_mngr::can_enter_code() const {
    // Relies on the reward for entering a code being first in the table.
    const reward_state code_reward = state_of(invite_rewards.front());
    return !sending && code_reward != reward_state::taken &&
           (code_answered || code_reward == reward_state::out_of_reach);
}

invite_progress invite_mngr::progress() const {
    for (const invite_reward& reward : invite_rewards) {
        // Skipping the code's reward also keeps the division below from having a zero divisor.
        if (reward.invitations == 0 || state_of(reward) == reward_state::taken)
            continue;
        const int missing = reward.invitations - count_invite();
        // With 6 invitations and the reward for 5 taken, the next is the one for 7: the bar is at
        // 6/7 and 1 is missing. If the one for 5 is still untaken, 6/5 is clamped to a full bar.
        // The pointer stays valid because the table is a global constant.
        return {&reward, std::clamp(float(count_invite()) / float(reward.invitations), 0.f, 1.f),
                missing > 0 ? std::to_string(missing) + " نفر باقی مانده که دعوت کنید"
                            : "آماده ی دریافت پاداش"};
    }
    return {.text = "کامل شده"};
}

void invite_mngr::get_reward(const invite_reward& reward) {
    if (state_of(reward) == reward_state::out_of_reach) {
        show(reward.invitations == 0 ? "هنوز کد دعوتی ثبت نکرده اید!" : "تعداد دعوت شدگان کافی نیست!");
        return;
    }
    store.set_chksum(reward.key, 1);
    show("جایزه دریافت شد! در قسمت ارتش ها قابل انتخاب است!");
    on_changed();
}

} // namespace vx
