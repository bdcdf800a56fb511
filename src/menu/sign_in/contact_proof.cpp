/*
 * Proves that a phone number or e-mail address belongs to the player, and reports it through
 * on_proven. The usual path is request_code(), which checks the contact with the account service
 * and sends a code, then chk_code(), which has the typed code verified. An old account is checked
 * by device in place of a code, and an e-mail address can also come from the sign-in provider. All
 * paths end in accept(). The steps change plain state such as asked, editable and validated, and
 * refresh() turns it into what the widgets show on each frame.
 */
#include "menu/sign_in/contact_proof.h"

#include "engine/ui/ui.h"
#include "menu/sign_in/login_mngr.h"
#include "menu/ui_menu.h"
#include "online/online_services.h"

namespace vx {

using namespace ui;

namespace {

// One row for each contact kind, indexed by its integer value, so the rows must stay in the order
// of the enum. The second line holds the messages for a malformed contact, one that already has an
// account, and one that has none.
struct contact_words {
    const char *name, *symbol, *title, *hint;
    const char *invalid, *taken, *unknown;
};

// By contact kind.
constexpr contact_words words_of[] = {
    {"phone", "phone", "شماره‌ی همراه", "09xxxxxxxxx", "شماره معتبر نیست",
     "این تلفن قبلاً ثبت شده است", "هیچ حسابی با این شماره ثبت نشده است"},
    {"email", "mail", "ایمیل", "name@example.com", "یک ایمیل معتبر برای دریافت کد وارد کنید",
     "این ایمیل قبلاً ثبت شده است", "هیچ حسابی برای این ایمیل موجود نیست"}};

constexpr color color_verify = theme::good, color_unverify = theme::muted;
constexpr float button_width = 130;

} // namespace

contact_proof::contact_proof(login_mngr& login, contact_kind kind, contact_use use, bool announces)
    : panel(surface::card), login(login), kind(kind), use(use), announces(announces) {
    const contact_words& words = words_of[int(kind)];
    named(words.name).padding(14, 12).grow();

    auto& top = add<row>().gap(8);
    top.add<icon>(words.symbol, 22, theme::accent);
    top.add<label>(words.title).bold().one_line().grow();
    img_validated = &top.add<icon>("", 18);
    txt_result = &top.add<label>("", theme::caption).one_line();

    const bool by_device = use == contact_use::old_account;
    auto& contact_row = add<row>();
    inp_contact = &contact_row.add<text_input>("contact", words.hint).max_length(254).grow();
    inp_contact->on_submit = [this](const std::string&) { request_code(); };
    btn_request_code =
        &contact_row.add<button>("request_code", by_device ? "بررسی" : "ارسال کد", [this] { request_code(); })
             .width(button_width);

    code_row = &add<row>();
    inp_code = &code_row->add<text_input>("code", "کد دریافتی").numeric().max_length(10).grow();
    inp_code->on_submit = [this](const std::string&) { chk_code(); };
    btn_chk_code =
        &code_row->add<button>("chk_code", "تایید کد", [this] { chk_code(); }).primary().width(button_width);

    // An old account is recognised by its device, so it has no use for the provider. Where the
    // button is not made, refresh() relies on the pointer being null.
    if (kind == contact_kind::email && !by_device)
        btn_signin_provider = &add<button>("signin_provider", "تایید با سرویس ورود", [this] {
                                   request_provider_signiin();
                               }).icon("globe", 22);
}

void contact_proof::attached() {
    each_frame([this] { refresh(); });
}

// Runs on each frame, so the other methods need not update the buttons themselves. The contact is
// locked while a request runs and after a code has been sent, yet the request button stays usable
// then, to ask for another code. The code row appears once asked is set, and goes when the contact
// is proven.
void contact_proof::refresh() {
    const bool done = !validated.empty();
    const bool idle = !done && !requesting.running() && !checking.running();
    img_validated->symbol(done ? "check" : "alert").tint(done ? color_verify : color_unverify);
    txt_result->text(done ? "تایید شده" : "تایید نشده").tint(done ? color_verify : color_unverify);
    inp_contact->enabled(idle && editable);
    btn_request_code->enabled(idle);
    code_row->visible(!done && !asked.empty());
    btn_chk_code->enabled(idle);
    if (btn_signin_provider)
        btn_signin_provider->enabled(idle && !at_provider);
}

// An empty contact resets the card to unproven but keeps what was typed in the contact field.
// Either way any code asked for is forgotten and the field can be edited once more.
void contact_proof::set_proven(const std::string& contact) {
    validated = contact;
    asked.clear();
    editable = true;
    inp_code->text("");
    if (!contact.empty())
        inp_contact->text(contact);
}

// The state is set before the callback because the callback may read it: the add-contact dialog
// takes card.proven() there.
void contact_proof::accept(const std::string& contact) {
    set_proven(contact);
    if (on_proven)
        on_proven();
}

// A fresh contact must not have an account yet, while the other uses need one. For a fresh contact
// that exists, the test compares true with false and fails, so when_taken is shown. Each false
// result has already told the player why, and callers just stop. The contact is taken by value so
// that it lives in the coroutine across the wait.
task<bool> contact_proof::suits(std::string contact, const char* when_taken) {
    account_mngr& accounts = login.menu.online().accounts;
    auto request = kind == contact_kind::phone ? accounts.CheckPhone(contact) : accounts.CheckEmail(contact);
    const EmailPhoneRes known = co_await request;
    if (!known.status)
        login.show_alert_msg(known.msg);
    else if (known.exists == (use != contact_use::fresh))
        co_return true;
    else if (use == contact_use::old_account)
        login.show_alert_msg("حسابی برای این ایمیل وجود ندارد");
    else
        login.show_alert_msg(known.exists ? when_taken : words_of[int(kind)].unknown);
    co_return false;
}

void contact_proof::request_code() {
    const std::string typed = inp_contact->text();
    // The Enter key reaches this as well as the button, so a running request or a finished proof
    // is turned away here too.
    if (requesting.running() || !validated.empty())
        return;
    // A malformed contact is refused before any request is made.
    if (!(kind == contact_kind::phone ? IsValidIranianMobile(typed) : IsValidEmail(typed)))
        return login.show_alert_msg(words_of[int(kind)].invalid);
    if (kind == contact_kind::email || announces)
        login.show_alert_msg(online_text::connecting);
    requesting.restart(use == contact_use::old_account ? check_device(typed) : send_code(typed));
}

routine contact_proof::send_code(std::string contact) {
    const bool suitable = co_await suits(contact, words_of[int(kind)].taken);
    if (!suitable)
        co_return;
    const otpResponse sent = co_await login.menu.online().codes.send(kind, contact);
    login.show_alert_msg(sent.msg);
    // A sent code locks the field, so the contact shown stays the one that the code went to. If
    // sending fails, the field remains open for a correction.
    editable = !sent.status;
    if (sent.status) {
        asked = contact;
        inp_code->text("");
    }
}

routine contact_proof::check_device(std::string address) {
    // The empty message is never shown: for an old account suits() takes another branch before it
    // would use it.
    const bool suitable = co_await suits(address, "");
    if (!suitable)
        co_return;
    const EmailPhoneRes found = co_await login.menu.online().accounts.Check_Acount_Before(address);
    login.show_alert_msg(found.msg);
    if (found.status && found.exists)
        accept(address);
}

void contact_proof::chk_code() {
    if (checking.running() || asked.empty())
        return;
    // The wait is kept in login by contact kind, not in this card, so another card of the same
    // kind on that login is held back too. Any seconds left stop the check before a request is
    // made.
    if (const int left = login.code_wait_left(kind))
        return login.show_alert_msg(std::to_string(left) + " ثانیه باقی مانده تا بتوانید دوباره تلاش کنید");
    if (kind == contact_kind::phone || announces)
        login.show_alert_msg(online_text::connecting);
    checking.restart(verify_code(inp_code->text()));
}

routine contact_proof::verify_code(std::string code) {
    // A copy is needed because set_proven() clears asked and takes its argument by reference.
    // Passing asked itself would leave the contact empty by the time the text field is filled.
    const std::string contact = asked;
    const otpResponse verdict = co_await login.menu.online().codes.verify(kind, contact, code);
    login.show_alert_msg(verdict.msg);
    if (verdict.status) {
        accept(contact);
    } else {
        // A rejected code starts the wait before the next try, and unlocks the contact in case it
        // was mistyped. The code row stays, since asked is kept.
        login.start_code_wait(kind);
        editable = true;
    }
}

// The flag disables just the provider button, so the player can still prove the contact by code
// while the provider is open.
void contact_proof::request_provider_signiin() {
    at_provider = true;
    login.show_alert_msg("در حال اتصال به سرویس ورود...");
    login.menu.online().provider.OnSignIn(*this, [this](bool success, const std::string& text) {
        at_provider = false;
        // The contact may have been proven by code in the meantime, and a late answer must not
        // replace it.
        if (!validated.empty())
            return;
        if (!success)
            return login.show_alert_msg("خطا در اتصال به سرویس ورود: " + text);
        login.show_alert_msg("اطلاعات از سرویس ورود با موفقیت دریافت شد. در حال چک کردن حساب...");
        // On success text holds the address; on failure it held the error shown above. The check
        // runs in the same slot as code requests, so refresh() disables the card's controls
        // meanwhile.
        requesting.restart(check_provider_address(text));
    });
}

routine contact_proof::check_provider_address(std::string address) {
    // The provider's address must pass the same account check as a typed one, but no code is sent
    // for it.
    const bool suitable = co_await suits(address, "قبلا حسابی با این ایمیل ثبت شده است");
    if (!suitable)
        co_return;
    accept(address);
}

} // namespace vx
