/*
 * Builds the menu scene and runs its hub. At the start it lays out the widget tree, subscribes to
 * the services and lets the features add their panels, tabs and tools; then the sign-up check
 * either starts the menu or covers it with the sign-in screens. The pages share one stack, in
 * which show_panel swaps the old one for the new. Messages from the back end and the adverts end
 * in a single message box.
 */
#include "menu/ui_menu.h"

#include "battleui/adverts.h"
#include "core/safe_calculator.h"
#include "engine/audio/sound.h"
#include "engine/device/app_lifecycle.h"
#include "engine/device/clipboard.h"
#include "engine/input.h"
#include "engine/scene_loader.h"
#include "engine/ui/ui.h"
#include "engine/world.h"
#include "match/server_base.h"
#include "menu/factions/faction_table.h"
#include "menu/home/home_panel.h"
#include "menu/home/start_screen.h"
#include "menu/home/video_player.h"
#include "menu/menu_features.h"
#include "menu/message_box.h"
#include "online/online_services.h"

namespace vx {

using namespace ui;

namespace {

routine build_menu_scene(world& in) {
    // The video player is made before the menu, because starter_menu looks it up and the sign-up
    // check can lead there at once.
    in.create("background").add<video_player>();
    in.create("menu").add<ui_menu>();
    co_return;
}

} // namespace

void define_menu_scene(world& in) {
    // The lambda is not a coroutine itself: it passes the world on as an argument, so the running
    // routine does not depend on the lambda's captures.
    in.scenes().define(menu_scene, [&in] { return build_menu_scene(in); });
}

// Constructor and destructor are defined here because the header only declares faction_table, and
// the unique_ptr needs the whole type to destroy it.
ui_menu::ui_menu() = default;
ui_menu::~ui_menu() = default;

safeCalculator& ui_menu::store() const {
    return world().service<safeCalculator>();
}

online_services& ui_menu::online() const {
    return world().service<online_services>();
}

server_base& ui_menu::sv() const {
    return world().service<server_base>();
}

// The order matters. The panels and tabs need the containers that lay_out makes, and all_country
// dereferences the faction table. lay_out leaves places.tools and places.shortcuts null, so they
// have to be set before the first tool or shortcut is added; the home panel is therefore made
// ahead of the features.
void ui_menu::start() {
    // Each opening of the menu may learn of a newer version again.
    online().support.update_checked = false;
    factions = std::make_unique<faction_table>(world());
    lay_out();
    listen();
    add_panel<home_panel>(menu_page::home);
    add_menu_features(*this);
    add_tool("open_exit", "خروج", "power", [this] { open_close_panel_exit(); });

    play_music(world(), "menu");
    show_panel(menu_page::home);
    // The faction is chosen, and reset when it is locked, before the sign-up check sends it.
    on_built();
    chksingup();
    on_signed_up_checked();
    on_locks();
}

// The sign-in stack is a sibling of main_screen, so one can be hidden whole while the other shows.
// Popups and the message box are mounted apart from both and stay usable in either state.
void ui_menu::lay_out() {
    auto& root = mount(self(), "menu");
    main_screen = &root.add<column>().padding(12);
    pages = &main_screen->add<stack>().grow();
    auto& bar = main_screen->add<panel>().named("tab_bar").arrange_as(flow::row).padding(8);
    places.tabs = &bar.add<row>().gap(4).grow();
    places.play = &bar.add<row>();
    places.sign_in = &root.add<stack>().named("sign_in").visible(false);
    places.popups = &mount(self(), "menu_popups", layer::popup);
    panel_alert_msg = &mount(self(), "menu_message", layer::top).add<message_box>();
}

void ui_menu::listen() {
    // These texts come from outside, and show_alert_msg takes markup, so they are escaped first.
    const auto show = [this](const std::string& text) { show_alert_msg(escape(text)); };
    online().host.on_message.subscribe(*this, show);
    online().host.on_close_message.subscribe(*this, [this] { close_panel_alert_msg(); });
    if (auto* networks = world().find_service<adverts>())
        networks->on_message.subscribe(*this, show);

    // The stack is cleared and shown before the event, so that a subscriber fills an empty,
    // visible one.
    online().session.on_signed_out.subscribe(*this, [this] {
        show_sign_in();
        on_sign_in_needed();
    });
    online().downloads.on_settings.subscribe(*this, [this] { on_locks(); });
    world().service<input>().on_key.subscribe(*this, [this](key pressed) {
        if (pressed == key::back)
            open_close_panel_exit();
    });
}

menu_button& ui_menu::add_tab(std::string name, std::string_view caption, std::string icon, menu_page page,
                              action on_tap) {
    if (!on_tap)
        on_tap = [this, page] { show_panel(page); };
    auto& tab = places.tabs->add<menu_button>(std::move(name), caption, std::move(icon), std::move(on_tap));
    tab.quiet().grow().max_width(140);
    // One tab is kept for a page: a second tab for the same page would take its place here, and
    // the first would no longer be lit or dimmed.
    list_imgbtn_panels[page] = &tab;
    return tab;
}

menu_button& ui_menu::add_tool(std::string name, std::string_view caption, std::string icon, action on_tap) {
    auto& tool = places.tools->add<menu_button>(std::move(name), caption, std::move(icon), std::move(on_tap));
    tool.quiet();
    return tool;
}

menu_button& ui_menu::add_shortcut(std::string name, std::string_view caption, std::string icon,
                                   action on_tap) {
    return places.shortcuts->add<menu_button>(std::move(name), caption, std::move(icon), std::move(on_tap))
        .min_size(100, 72);
}

// Refuses with a message while no new game can be started, and silently once a match is ready. In
// both cases the shown page and the tabs stay as they were.
bool ui_menu::show_panel(menu_page nm_panel) {
    if (!sv().search.can_start_new_game()) {
        show_alert_msg("باید 5 ثانیه صبر کنید");
        return false;
    }
    if (sv().setup.game_ready)
        return false;

    // A page without a panel makes `at` throw, and as this lookup comes first, shown_page is still
    // unchanged then. shown_page begins as home, so the first call finds both panels the same and
    // merely shows the one that add_panel had hidden.
    menu_panel& next = *list_panels.at(nm_panel);
    menu_panel& last = *list_panels.at(std::exchange(shown_page, nm_panel));
    if (&last != &next) {
        last.hide();
        last.closed();
        next.pop_in();
    }
    for (const auto& [page, tab] : list_imgbtn_panels)
        tab->selected(page == nm_panel);
    // Choosing the page that already shows runs this part too: its panel gets opened() again
    // without a closed() before it.
    next.show();
    next.opened();
    on_panel(nm_panel);
    return true;
}

void ui_menu::show_alert_msg(std::string_view msg) {
    panel_alert_msg->tell(msg);
}

void ui_menu::ask(std::string_view question, action confirmed) {
    panel_alert_msg->tell(question, std::move(confirmed));
}

void ui_menu::refuse_guest(std::string_view why) {
    show_alert_msg(escape(why.empty() ? online_text::not_as_guest : why));
}

void ui_menu::close_panel_alert_msg() {
    panel_alert_msg->hide();
}

void ui_menu::chksingup() {
    const menu_entry entry = online().startup.chksingup();
    if (entry == menu_entry::start_at_once)
        return starter_menu();
    show_sign_in();
    if (entry == menu_entry::sign_in_screens)
        on_sign_in_needed();
    // A subscriber to on_sign_in_needed may have filled the stack by now. If none did, or the
    // event was not raised for this entry, the start screen fills it.
    if (places.sign_in->children().empty())
        places.sign_in->add<start_screen>(*this);
}

void ui_menu::show_sign_in() {
    signed_in = false;
    main_screen->hide();
    places.sign_in->clear();
    places.sign_in->show();
}

void ui_menu::initilize_sv() {
    chksingup();
}

void ui_menu::copy_inp(const text_input& field) {
    ClipboardExtension::CopyToClipboard(world(), field.text());
}

void ui_menu::starter_menu() {
    // Set before on_started is raised, so that subscribers who ask started() get true.
    signed_in = true;
    places.sign_in->clear();
    places.sign_in->hide();
    main_screen->show();
    // The profile is filled before the requests go out.
    on_started();
    online().startup.get_all_req();
    if (auto* video = world().find<video_player>())
        video->Starter_video();
}

// The back key and the button for staying both come here: the first call makes the question, the
// next one destroys it.
void ui_menu::open_close_panel_exit() {
    if (panel_exit)
        return panel_exit->destroy();
    auto& question = places.popups->add<dialog>("exit", "خروج", action(), 480);
    question.body().add<label>("از بازی خارج می‌شوید؟").centered().min_size(0, 64);
    question.add_button("yes", "خروج", [this] { world().service<app_lifecycle>().quit(); }).danger();
    question.add_button("no", "ماندن", [this] { open_close_panel_exit(); });
    panel_exit = question;
}

} // namespace vx
