#include "menu/sign_in/sign_in_screen.h"

#include "engine/device/app_lifecycle.h"
#include "engine/device/device_info.h"
#include "engine/ui/ui.h"
#include "engine/world.h"
#include "match/game_title.h"
#include "menu/sign_in/add_contact_dialog.h"
#include "menu/sign_in/contact_proof.h"
#include "menu/sign_in/login_mngr.h"
#include "menu/support/support_widgets.h"
#include "menu/ui_menu.h"
#include "online/online_services.h"
#include "online/outside_links.h"

namespace vx {

using namespace ui;

namespace {

constexpr float wide = 980, narrow = 600;

text_input& add_name_input(widget& to) {
    return to.add<text_input>("name", "نام شما در بازی").max_length(24);
}

} // namespace

sign_in_screen::sign_in_screen(login_mngr& login) : login(login) {
    back_to_panel_starter();
}

void sign_in_screen::draw(draw_list& out) const {
    // A panel dims the scenery by itself.
    if (find("ways_in"))
        out.box(area, {.fill = theme::faded(theme::backdrop, 0.7f),
                       .fill_bottom = theme::faded(theme::backdrop, 0.1f)});
}

bool sign_in_screen::is_guest() const {
    return login.menu.online().host.is_guest();
}

void sign_in_screen::back_to_panel_starter() {
    clear();
    auto& screen = add<column>().named("ways_in").align_items(align::center).padding(40);
    screen.add<game_title>(120).margin({.top = 16});
    screen.add<spacer>();

    auto& ways = screen.add<panel>().width(820).padding(18);
    auto& main_ways = ways.add<grid>(3);
    const auto add_main = [&](const char* name, const char* caption, const char* symbol,
                              action open) -> auto& {
        return main_ways.add<button>(name, caption, std::move(open))
            .icon(symbol, 40)
            .arrange_as(flow::column)
            .gap(4)
            .height(112);
    };
    add_main("open_guest", is_guest() ? "ادامه به صورت مهمان" : "ورود به صورت مهمان", "play", [this] {
        open_panel_guest_account();
    }).primary();
    add_main("open_create", "ساخت حساب", "add_user", [this] { open_panel_create_account(); });
    add_main("open_enter", "ورود به حساب", "key", [this] { open_panel_enter_account(); });

    auto& other_ways = ways.add<grid>(3);
    const auto add_other = [](widget& to, const char* name, const char* caption, const char* symbol,
                              action open) {
        to.add<button>(name, caption, std::move(open)).font_size(18).icon(symbol, 22).gap(8).padding(14, 4);
    };
    add_other(other_ways, "open_gta", "تبدیل مهمان به حساب", "upgrade", [this] { open_panel_gta(); });
    add_other(other_ways, "open_code", "ورود سریع", "bolt", [this] { open_panel_code(); });
    add_other(other_ways, "open_acbf", "بازیابی حساب قدیمی", "replay", [this] { open_panel_acbf(); });

    auto& corner = add<row>().anchored(anchor::top_left).margin(16);
    add_other(corner, "open_support", "پشتیبانی", "help", [this] { open_panel_support(); });
    add_other(corner, "close_game", "خروج", "power", [this] { world().service<app_lifecycle>().quit(); });
}

widget& sign_in_screen::select_panel(std::string name, std::string title, std::string advice, float width) {
    clear();
    const auto leave = [this] { back_to_panel_starter(); };
    auto& window = add<dialog>(std::move(name), std::move(title), leave, width);
    window.body().margin({.bottom = 6}).add<label>(std::move(advice), 18).muted();
    return window.body();
}

row& sign_in_screen::add_proofs(widget& to, contact_use phone_use, contact_use email_use, bool announces,
                                std::string_view caption, submit_call submit, std::string_view second_caption,
                                submit_call second) {
    auto& cards = to.add<row>().align_items(align::stretch);
    auto& phone = cards.add<contact_proof>(login, contact_kind::phone, phone_use, announces);
    auto& email = cards.add<contact_proof>(login, contact_kind::email, email_use, announces);
    const auto hand_over = [&phone, &email, submit] { submit({phone.proven(), email.proven()}); };
    // Entering an account asks for nothing else, and has no button to go on with.
    auto& foot = to.add<row>().justify(align::end);
    if (email_use == contact_use::registered) {
        phone.on_proven = email.on_proven = hand_over;
        return foot;
    }
    if (email_use == contact_use::old_account)
        email.send_to_back();

    if (second)
        foot.add<button>("submit_second", second_caption,
                         [&phone, &email, second] {
                             second({phone.proven(), email.proven()});
                         })
            .width(280);
    foot.add<button>("submit", caption, hand_over).primary().width(280);
    return foot;
}

void sign_in_screen::open_panel_create_account() {
    auto& body = select_panel(
        "create_account", "ساخت حساب",
        "شماره‌ی همراه، ایمیل یا هر دو را تایید کنید و نامی برای خود برگزینید.",
        wide);
    auto& name = add_name_input(body);
    add_proofs(body, contact_use::fresh, contact_use::fresh, true, "ساخت حساب",
               [this, &name](auto& proven) { login.create_new_acount(proven, name.text()); });
}

void sign_in_screen::open_panel_enter_account() {
    auto& body = select_panel(
        "enter_account", "ورود به حساب",
        "شماره‌ی همراه یا ایمیل حساب خود را تایید کنید.", wide);
    add_proofs(body, contact_use::registered, contact_use::registered, false, "ورود",
               [this](auto& proven) { login.enter_account(proven); });
}

void sign_in_screen::open_panel_gta() {
    if (!is_guest())
        return login.show_alert_msg("شما مهمان نیستید. ابتدا به صورت مهمان وارد شوید");
    auto& body = select_panel(
        "guest_to_account", "تبدیل مهمان به حساب",
        "شماره‌ی همراه یا ایمیل خود را تایید کنید. نام و پیشرفت شما حفظ می‌شود.",
        wide);
    add_proofs(body, contact_use::fresh, contact_use::fresh, false, "تبدیل حساب",
               [this](auto& proven) { login.SetDataGuestToAccount(proven); });
}

void sign_in_screen::open_panel_acbf() {
    auto& body = select_panel(
        "old_account", "بازیابی حساب قدیمی",
        "ایمیل حسابی را که روی همین دستگاه ساخته‌اید وارد کنید و یک شماره‌ی همراه "
        "به آن بیفزایید.",
        wide);
    add_proofs(
        body, contact_use::fresh, contact_use::old_account, true, "ثبت شماره و ورود",
        [this](auto& proven) { login.acbf_add_phone(proven); }, "ثبت ایمیل و ورود",
        [this](auto& proven) { login.acbf_add_email(proven); });
}

void sign_in_screen::open_panel_guest_account() {
    if (is_guest())
        return login.menu.starter_menu();
    auto& body = select_panel(
        "guest_account", "ورود به صورت مهمان",
        "فقط یک نام لازم است. بعدا می‌توانید آن را به حساب کامل تبدیل کنید.",
        narrow);
    auto& name = add_name_input(body);
    // The key that ends the typing is the button's other way in, and is guarded as the button is.
    name.on_submit = [this](const std::string& typed) {
        if (!login.guest_signing_up())
            login.guest_new_acount(typed);
    };
    auto& submit = body.add<button>("submit", "تایید", [&name] { name.on_submit(name.text()); }).primary();
    submit.each_frame([this, &submit] { submit.enabled(!login.guest_signing_up()); });
    name.focus();
}

void sign_in_screen::open_panel_code() {
    get_code_online& quick = login.menu.online().quick_login;
    auto& body = select_panel(
        "quick_login", "ورود سریع",
        "با کدی که به ایمیل شما می‌رسد، به حساب آن وارد می‌شوید یا حساب تازه‌ای می‌سازید.",
        narrow);
    auto& name = add_name_input(body);

    auto& email_row = body.add<row>();
    auto& email = email_row.add<text_input>("contact", "ایمیل").max_length(254).grow();
    auto& send = email_row.add<button>("request_code", "ارسال کد").width(130);
    send.on_tap = [&] { quick.getdcode(name.text(), email.text()); };
    send.each_frame([&] { send.enabled(quick.can_send_code()); });

    auto& code_row = body.add<row>().visible(false);
    auto& code = code_row.add<text_input>("code", "کد دریافتی").numeric().max_length(10).grow();
    code_row.add<button>("chk_code", "تایید کد", [&] { quick.chk_code(code.text()); }).primary().width(130);
    quick.on_code_sent.subscribe(code_row, [&] { code_row.show(); });

    body.add<divider>();
    // The quick guest login has a panel and a name of its own; a returning guest goes straight on.
    auto& show_panel_quest = body.add<button>("show_panel_quest", "بدون ایمیل، به صورت مهمان");
    auto& panel_quest_login = body.add<column>().named("panel_quest_login").visible(false);
    auto& inp_quest_name =
        panel_quest_login.add<text_input>("inp_quest_name", "نام شما در بازی").max_length(24);
    panel_quest_login
        .add<button>("login_quest", "تایید",
                     [&quick, &inp_quest_name] { quick.login_quest(inp_quest_name.text()); })
        .primary();
    show_panel_quest.on_tap = [this, &panel_quest_login] {
        if (is_guest()) {
            login.menu.starter_menu();
            return login.menu.online().data_mngr.chkuser();
        }
        panel_quest_login.visible(!panel_quest_login.visible());
    };
}

void sign_in_screen::open_panel_support() {
    auto& body = select_panel(
        "sign_in_support", "پشتیبانی",
        "اگر نمی‌توانید وارد شوید، این کد را برای پشتیبانی بفرستید.",
        720);
    add_copy_row(body, login.menu, "copy_support_code", "کد پشتیبانی",
                 world().service<device_info>().device_id);
    body.add<button>("go_to_web", "تماس با ما", [this] { vx::go_to_web(world()); }).icon("mail");
    body.add<button>("open_panel_addsupport", "افزودن شماره یا ایمیل",
                     [this] { open_panel_addsupport(login, [this] { open_panel_support(); }); });
}

} // namespace vx
