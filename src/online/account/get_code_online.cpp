/*
 * Signs a player in by a mailed code or as a guest. For the first way, sending a code stores the
 * name and address that it went to, and checking one uses that stored address, then enters the
 * account or creates it. The guest way needs neither step. Each of the three jobs has its own
 * slot, and both ways end in `on_signed_in` or an error text.
 */
#include "online/account/get_code_online.h"

#include "engine/device/device_info.h"
#include "online/account/account_mngr.h"
#include "online/account/one_time_codes.h"

namespace vx {
namespace {

constexpr char enter_name[] = "نام خود را وارد کنید";
constexpr int plain_refusals = 3;

} // namespace

void get_code_online::getdcode(const std::string& typed_name, const std::string& typed_email) {
    if (typed_name.empty())
        show(enter_name);
    else if (typed_email.empty() || typed_email.find('@') == std::string::npos)
        show("یک ایمیل معتبر برای دریافت کد وارد کنید");
    else if (can_send_code())
        sending.restart(get_code(typed_name, typed_email));
}

routine get_code_online::get_code(std::string typed_name, std::string typed_email) {
    show("در حال اتصال به سرور");
    const otpResponse sent = co_await codes.SendOTPRequest(typed_email);
    // The button opens again after any failure: with no other way to it, a refusal would end the panel.
    if (sent.http_error) {
        show("خطا در برقرای اتصال به سرور");
        co_await wait_real(1s);
    } else if (sent.answered && !sent.status) {
        show(
            "متاسفانه فعلا امکان ارسال کد وجود ندارد. کمی بعد دوباره امتحان کنید یا از طریق گزینه های پشتیبانی "
            "مشکل را پیگیری کنید");
    }
    if (!sent.status)
        co_return;
    // Stored only after a successful send, so a refused one leaves the earlier code's address in
    // force. A new code needs its own check, hence the cleared `proven`.
    name = typed_name;
    email = typed_email;
    proven = false;
    show(
        "کد ارسال شد. در صورتیکه بعد از یک دقیقه ایمیل به دست شما نرسید. دوباره تلاش کنید. همچنین پوشه ی اسپم در "
        "ایمیل خود را هم چک کنید");
    on_code_sent();
    // The slot still runs during this pause, so `can_send_code` stays false for five seconds after
    // a code has gone out.
    co_await wait_real(5s);
}

void get_code_online::chk_code(const std::string& code) {
    if (!checking.running())
        checking.restart(verify(code));
}

routine get_code_online::verify(std::string code) {
    // A code counts once, so after a later step has failed the next tap goes on from there.
    if (!proven) {
        const otpResponse verdict = co_await codes.VerifyOTPRequest(email, code);
        // Without a readable verdict nothing is known about the code, so this does not count as a
        // try.
        if (!verdict.answered) {
            show("خطا در برقرای اتصال به سرور");
            co_return;
        }
        proven = verdict.status;
    }
    // The counter is compared before it grows: wrong codes one to three see 0, 1 and 2 and end
    // here, and the fourth sees 3 and gets the wait below.
    if (!proven && nm_try_chk_code++ < plain_refusals) {
        show("کد وارد شده صحیح نیست!");
        co_return;
    }
    if (!proven) {
        show("کد وارد شده صحیح نیست! به علت تلاش ناموفق مکرر بایستی یک دقیقه صبر کنید");
        nm_try_chk_code = 0;
        // `checking` keeps running for this minute, and that is what makes `chk_code` ignore
        // further taps.
        co_await wait_real(60s);
        co_return;
    }

    const EmailPhoneRes known = co_await accounts.CheckEmail(email);
    // Holds the lookup's message from the start, so that is the error shown when the lookup fails
    // and neither call below is made.
    SignupRes opened{.msg = known.msg};
    if (known.status && known.exists)
        opened = co_await accounts.Get_Username(email, "");
    else if (known.status)
        opened = co_await accounts.Signup("email", email, "", host.device.device_id, name, 0);
    if (opened.status)
        on_signed_in();
    else
        show("خطا:" + opened.msg);
}

void get_code_online::login_quest(const std::string& guest_name) {
    if (!host.chkping())
        show(online_text::check_internet);
    else if (guest_name.empty())
        show(enter_name);
    else if (!joining.running())
        joining.restart(sign_in_as_guest(guest_name));
}

routine get_code_online::sign_in_as_guest(std::string guest_name) {
    const SignupRes opened =
        co_await accounts.Signup_Guest("guest", "", "", host.device.device_id, guest_name, 0);
    if (opened.status)
        on_signed_in();
    else
        show("خطا:" + opened.msg);
}

} // namespace vx
