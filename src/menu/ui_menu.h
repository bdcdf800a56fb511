// The hub of the menu scene: it switches the main panels, owns the message box, and runs the menu's start.
// It is made anew each time that the scene loads. The panels hang on it in menu_features.cpp.
#pragma once

#include <map>

#include "engine/event.h"
#include "engine/scene.h"
#include "engine/ui/containers.h"
#include "engine/ui/text_input.h"
#include "menu/menu_button.h"
#include "menu/menu_page.h"
#include "menu/menu_panel.h"

namespace vx {

class faction_table;
class message_box;
class online_services;
class safeCalculator;
class server_base;

namespace menu_text {
inline constexpr char not_available[] = "فعلا در دسترس نیست";
}

class ui_menu final : public component {
public:
    ui_menu();
    ~ui_menu() override;

    // Where the parts of the menu put their widgets.
    struct menu_places {
        ui::row* tabs = nullptr;      // the bar at the foot of every panel
        ui::row* play = nullptr;      // its left end
        ui::row* profile = nullptr;   // home: top right
        ui::row* tools = nullptr;     // home: top left
        ui::row* shortcuts = nullptr; // home: under the title
        ui::column* news = nullptr;   // home: the left side, 340 wide and about 400 high
        ui::row* crates = nullptr;    // home: above the tab bar, up to about 110 high
        ui::stack* sign_in = nullptr; // the whole screen, in place of all that, until the menu is started
        ui::stack* popups = nullptr;  // over everything but the message box
    } places;

    // Makes a `Panel(menu, args...)`, hidden until its page is shown.
    template <class Panel, class... Args>
    Panel& add_panel(menu_page page, Args&&... args) {
        auto& made = pages->add<Panel>(*this, std::forward<Args>(args)...);
        made.hide();
        list_panels[page] = &made;
        return made;
    }
    // A tab is lit while its page shows. Without an action of its own it shows that page.
    menu_button& add_tab(std::string name, std::string_view caption, std::string icon, menu_page page,
                         ui::action on_tap = {});
    menu_button& add_tool(std::string name, std::string_view caption, std::string icon, ui::action on_tap);
    menu_button& add_shortcut(std::string name, std::string_view caption, std::string icon,
                              ui::action on_tap);

    // False when a search or a loading match keeps the present panel.
    bool show_panel(menu_page nm_panel);
    // The page that has just been shown.
    event<menu_page> on_panel;

    // The text is markup: escape what comes from outside.
    void show_alert_msg(std::string_view msg);
    // A message with a button that confirms it.
    void ask(std::string_view question, ui::action confirmed);
    // Says that a guest may not do this. Empty is the usual refusal.
    void refuse_guest(std::string_view why = {});
    void close_panel_alert_msg();

    // Leaves the sign-in screens, fetches what the menu needs and starts the background video.
    void starter_menu();
    // Runs the sign-up check again.
    void initilize_sv();
    void copy_inp(const ui::text_input& field);
    bool started() const { return signed_in; }
    // There is no account, or no longer: time to fill `places.sign_in`, and to call `starter_menu` in the
    // end.
    event<> on_sign_in_needed;
    event<> on_started;

    // The player wants to add a phone or an e-mail address to the account.
    event<> on_add_contact;
    // The player wants an ally in this free slot of the lobby.
    event<int> on_invite_slot;

    // Every panel is there: time to restore the faction chosen last.
    event<> on_built;
    // After the sign-up check at the start: time for the reward dot and the mode chosen last.
    event<> on_signed_up_checked;
    // The feature switches may have changed; also raised once at the start.
    event<> on_locks;

    safeCalculator& store() const;
    online_services& online() const;
    server_base& sv() const;
    const faction_table& all_country() const { return *factions; }
    // The tints of a chosen picture and of the others.
    static constexpr color color_select = ui::theme::accent, color_deselect = ui::theme::muted;

private:
    void start() override;
    void lay_out();
    void listen();
    void chksingup();
    void show_sign_in();
    void open_close_panel_exit();

    std::unique_ptr<faction_table> factions;
    std::map<menu_page, menu_panel*> list_panels;
    std::map<menu_page, menu_button*> list_imgbtn_panels;
    menu_page shown_page = menu_page::home;
    bool signed_in = false;

    ui::widget* main_screen = nullptr;
    ui::stack* pages = nullptr;
    message_box* panel_alert_msg = nullptr;
    handle<ui::widget> panel_exit;
};

// Gives the scene loader the menu scene.
void define_menu_scene(world& in);

} // namespace vx
