#include "menu/sign_in/login_mngr.h"

#include "core/safe_calculator.h"
#include "engine/device/device_info.h"
#include "engine/ui/text.h"
#include "menu/home/start_screen.h"
#include "menu/sign_in/add_contact_dialog.h"
#include "menu/sign_in/sign_in_screen.h"
#include "menu/ui_menu.h"
#include "online/online_services.h"

namespace vx {
namespace {

constexpr char empty_name[] = "نام نباید خالی باشد";
constexpr double code_wait = 10;

} // namespace

void add_sign_in(ui_menu& menu) {
    menu.self().add<login_mngr>(menu);
}

void login_mngr::awake() {
    menu.on_sign_in_needed.subscribe(*this, [this] { menu.places.sign_in->add<sign_in_screen>(*this); });
    menu.on_add_contact.subscribe(*this, [this] { open_panel_addsupport(*this); });
    menu.online().quick_login.on_signed_in.subscribe(*this, [this] {
        menu.close_panel_alert_msg();
        close_all({});
        menu.online().data_mngr.chkuser();
    });
}

account_mngr& login_mngr::accounts() const {
    return menu.online().accounts;
}

std::string login_mngr::device_id() const {
    return menu.online().host.device.device_id;
}

void login_mngr::show_alert_msg(std::string_view text) const {
    menu.show_alert_msg(ui::escape(text));
}

void login_mngr::start_code_wait(contact_kind kind) {
    code_wait_ends[int(kind)] = real_time() + code_wait;
}

int login_mngr::code_wait_left(contact_kind kind) const {
    return std::max(0, int(std::ceil(code_wait_ends[int(kind)] - real_time())));
}

bool login_mngr::refuse_while_busy() const {
    if (busy())
        show_alert_msg("هنوز پاسخ درخواست قبلی دریافت نشده");
    return busy();
}

bool login_mngr::refuse_unproven(const proven_contacts& proven) const {
    const bool none = proven.phone.empty() && proven.email.empty();
    if (none)
        show_alert_msg("پیش از ورود باید از طریق یکی از راه های بالا احراز هویت شوید");
    return none;
}

void login_mngr::create_new_acount(const proven_contacts& proven, const std::string& name) {
    if (refuse_while_busy())
        return;
    if (name.empty())
        return show_alert_msg(empty_name);
    if (refuse_unproven(proven))
        return;
    show_alert_msg(online_text::connecting);
    try_connect.restart(open_account(accounts().Signup(proven.phone.empty() ? "email" : "phone", proven.email,
                                                       proven.phone, device_id(), name, 0),
                                     proven));
}

void login_mngr::enter_account(const proven_contacts& proven) {
    if (refuse_unproven(proven))
        return;
    // The two may belong to different accounts, so only one is named.
    const proven_contacts one{.phone = proven.email.empty() ? proven.phone : "", .email = proven.email};
    if (!one.phone.empty())
        show_alert_msg("در حال دریافت اطلاعات...");
    // Entering is not an account request that holds others back, and it must not end one under way.
    run(open_account(accounts().Get_Username(one.email, one.phone), one));
}

void login_mngr::SetDataGuestToAccount(const proven_contacts& proven) {
    if (refuse_while_busy() || refuse_unproven(proven))
        return;
    show_alert_msg(online_text::connecting);
    try_connect.restart(open_account(accounts().GuestToAccount(proven.phone, proven.email), proven));
}

void login_mngr::guest_new_acount(const std::string& name) {
    if (refuse_while_busy())
        return;
    if (name.empty())
        return show_alert_msg(empty_name);
    gsignup.restart(open_account(accounts().Signup_Guest("guest", "", "", device_id(), name, 0), {}));
}

routine login_mngr::open_account(task<SignupRes> request, proven_contacts proven) {
    const SignupRes reply = co_await request;
    show_alert_msg(reply.status ? "ثبت نام موفقیت آمیز بود" : "خطا:" + reply.msg);
    if (reply.status)
        close_all(proven);
}

void login_mngr::acbf_add_phone(const proven_contacts& proven) {
    attach_to_old_account(proven, contact_kind::phone);
}

void login_mngr::acbf_add_email(const proven_contacts& proven) {
    attach_to_old_account(proven, contact_kind::email);
}

void login_mngr::attach_to_old_account(const proven_contacts& proven, contact_kind added) {
    if (refuse_while_busy())
        return;
    if (proven.phone.empty() || proven.email.empty())
        return show_alert_msg("پیش از ورود باید از طریق هر دو روش احراز هویت کنید");
    try_connect.restart(attach_phone(proven, added));
}

routine login_mngr::attach_phone(proven_contacts proven, contact_kind added) {
    EmailPhoneRes reply;
    if (added == contact_kind::phone)
        reply = co_await accounts().Add_Phone_To_Account(proven.email, proven.phone);
    else
        reply = co_await accounts().Add_Email_To_Account(proven.email, proven.phone);
    show_alert_msg(reply.msg);
    if (reply.status)
        close_all(proven);
}

void login_mngr::add_contact(contact_kind kind, const std::string& contact, std::function<void(bool)> done) {
    show_alert_msg("در حال ثبت داده ها...");
    run(attach_contact(kind, contact, std::move(done)));
}

routine login_mngr::attach_contact(contact_kind kind, std::string contact, std::function<void(bool)> done) {
    const bool phone = kind == contact_kind::phone;
    const std::string account = menu.online().host.account_id();
    auto request = phone ? accounts().Add_Phone_To_Account(account, contact)
                         : accounts().Add_Email_To_Account(contact, account);
    const EmailPhoneRes reply = co_await request;
    show_alert_msg(reply.msg);
    if (reply.status)
        menu.store().set_chksum(phone ? "user_phone" : "user_email", contact);
    done(reply.status);
}

void login_mngr::close_all(const proven_contacts& proven) {
    menu.store().set_chksum("user_phone", proven.phone, false);
    menu.store().set_chksum("user_email", proven.email);
    // A guest may have gone on to the menu while the reply was on its way.
    if (menu.started())
        return menu.starter_menu();
    menu.places.sign_in->clear();
    menu.places.sign_in->add<start_screen>(menu);
}

} // namespace vx
