/*
 * Builds the page where a battle is set up, and the play button that leads to it. The controls
 * write to `choice` and refresh themselves from its signals, which keeps the title, lists, rules
 * and tools in agreement without knowing of each other. Searching and voice belong to the menu's
 * server object, so their state is polled or ended from here. The play and search buttons live
 * outside the page and take turns in one place.
 */
#include "menu/battle/battle_panel.h"

#include "engine/ui/ui.h"
#include "match/server_base.h"
#include "menu/battle/latency_view.h"
#include "menu/battle/lobby_board.h"
#include "menu/battle/mic_switch.h"
#include "menu/battle/server_drop_down.h"
#include "menu/ui_menu.h"

namespace vx {

using namespace ui;

namespace {

using texts = std::vector<std::string>;

// Returns the column and not the control, so hiding a field takes its caption along.
column& add_field(widget& to, std::string caption) {
    auto& field = to.add<column>().gap(2);
    field.add<label>(std::move(caption), theme::caption).muted().one_line();
    return field;
}

} // namespace

battle_panel::battle_panel(ui_menu& menu)
    : menu_panel(menu, "battle_setup", "نبرد", "battle"), choice(menu) {}

void battle_panel::attached() {
    auto& txt_btn_serach_mood = head().add<label>().named("mode_title").tint(theme::accent).one_line().grow();
    // Capturing by reference works after this method returns because the name is itself a
    // reference to a widget in the tree; a plain local captured this way would dangle. The other
    // handlers on this page rely on the same.
    choice.on_changed.subscribe(*this, [&] { txt_btn_serach_mood.text(choice.title()); });
    add_online_tools();

    auto& sides = body().add<row>().grow().align_items(align::stretch).gap(16);
    add_choices(sides.add<column>().width(290).gap(8));
    sides.add<lobby_board>(menu, choice).grow();
    add_play_buttons();
}

// The search and the voice chat are held by the server object and not by the page, so they have to
// be ended explicitly when it closes.
void battle_panel::closed() {
    menu.sv().search.stop_search_game();
    menu.sv().voicechatmngr.push_out();
}

// Names the modes that are not online, so a mode added to the enum counts as online until it is
// listed here.
bool battle_panel::online_mode() const {
    return choice.mode() != mode_item::tutorial && choice.mode() != mode_item::offline;
}

void battle_panel::add_choices(widget& to) {
    // The texts must keep the order of mode_item, because the index is cast straight to the mode
    // here and back again in the handler below.
    auto& drp_game_mode =
        add_field(to, "سطح نبرد")
            .add<drop_down>("mode", texts{"آموزشی", "رتبه دار", "دوئل", "دوستانه", "آفلاین"}, 0,
                            [this](int index) { choice.change_item_mode(mode_item(index)); });
    auto& count_field = add_field(to, "تعداد بازیکنان");
    auto& drp_count = count_field.add<drop_down>("count", texts{"یک به یک", "دو به دو"}, 0,
                                                 [this](int index) { choice.change_player_count(index); });
    choice.on_changed.subscribe(*this, [&] {
        // Sets the lists from `choice`, so they also follow a change that did not come from a tap
        // on them.
        drp_game_mode.value(int(choice.mode()));
        drp_count.value(choice.player_count_item());
        // Tutorial has no player count to choose, and offline has its own among the custom rules.
        count_field.visible(choice.mode() != mode_item::tutorial && choice.mode() != mode_item::offline);
    });
    add_map_kinds(to);
    add_custom_rules(to);
    add_duels(to);
}

void battle_panel::add_map_kinds(widget& to) {
    struct look {
        const char *caption, *symbol;
    };
    // Indexed by kind up to battle_mode_count, so a new kind needs its entry here.
    constexpr look looks[] = {{"کلاسیک", "ship"}, {"زمینی", "tank"}, {"زمینی جدید", "map"}};

    auto& kinds = add_field(to, "سبک میدان").add<grid>(3).gap(6);
    const match_search& search = menu.sv().search;
    // `kind` is copied into both handlers, as the loop variable is gone by the time they run.
    for (int kind = 0; kind < battle_mode_count; ++kind) {
        auto& tile =
            kinds.add<menu_button>("map_kind_" + std::to_string(kind), looks[kind].caption,
                                   looks[kind].symbol, [this, kind] { choice.select_action_mode(kind); });
        tile.padding(4, 10);
        // The chosen kind is green and the others white, whether enabled or not.
        choice.on_map_kind.subscribe(*this, [&, kind] {
            // Each tile listens for itself, so the same signal that turns the new choice green
            // turns the former one white.
            tile.colored(search.selected_action_mode == kind ? color{0, 1, 0, 1} : color{1, 1, 1, 1},
                         theme::backdrop);
        });
    }
}

void battle_panel::add_custom_rules(widget& to) {
    auto& rules = to.add<column>().gap(8);
    // The three rules are kept as list positions, not amounts: choosing 20000 as starting money
    // stores 2. Reordering or inserting texts therefore changes what a position means. Each
    // position is stored before chk_custome is called, so the call finds the new value in place.
    auto& count_player =
        add_field(rules, "تعداد بازیکنان")
            .add<drop_down>("count_player", texts{"یک به یک", "دو به دو"}, 0, [this](int index) {
                choice.custom.count_player = index;
                choice.chk_custome();
            });
    add_field(rules, "پول آغازین")
        .add<drop_down>("money_mode", texts{"10000", "15000", "20000", "40000"}, 0, [this](int index) {
            choice.custom.money_mode = index;
            choice.chk_custome();
        });
    add_field(rules, "زمان نبرد")
        .add<drop_down>("time_mode", texts{"محدود", "نامحدود"}, 0, [this](int index) {
            choice.custom.time_mode = index;
            choice.chk_custome();
        });
    choice.on_changed.subscribe(*this, [&] {
        // Shown in offline mode only, where the general player count is hidden, so after a change
        // the two counts are not on screen together.
        rules.visible(choice.mode() == mode_item::offline);
        count_player.value(choice.custom.count_player);
    });
}

void battle_panel::add_duels(widget& to) {
    auto& field = add_field(to, "درخواست دوئل از بازیکنان آنلاین");
    auto& duels = field.add<grid>(2).gap(6);
    // The flag tells a duel of two against two from one against one.
    duels.add<button>("start_duel", "تک به تک", [this] { choice.start_duel(false); }).icon("user", 22);
    duels.add<button>("start_duel2v2", "دو به دو", [this] { choice.start_duel(true); }).icon("allies", 22);
    choice.on_changed.subscribe(*this, [&] { field.visible(online_mode()); });
}

void battle_panel::add_online_tools() {
    auto& tools = head().add<row>();
    tools.add<latency_view>(menu.sv());
    tools.add<server_drop_down>(menu).width(150);
    tools.add<mic_switch>(menu);
    choice.on_changed.subscribe(*this, [&] {
        tools.visible(online_mode());
        // Going offline hides the microphone switch while the page stays open, so closed() would
        // not end the voice chat yet.
        if (!online_mode())
            menu.sv().voicechatmngr.push_out();
    });
}

void battle_panel::add_play_buttons() {
    // This place belongs to the menu, so the buttons remain when the page is hidden.
    auto& place = menu.places.play->add<stack>().size(290, 64);
    // `open_panel_choosemode`: the mode is recomputed whether or not the panel could open.
    auto& btn_choosemode = place.add<button>("play", "نبرد", [this] {
        menu.show_panel(menu_page::battle);
        choice.calculate_mode();
    });
    btn_choosemode.primary().icon("battle", 36).font_size(theme::title);
    auto& btn_serachgame = place.add<button>("search", "", [this] { choice.starter(); }).font_size(22);

    // Polled each frame because the search state and the page's visibility change outside `choice`
    // and its signals. The first button shows while the page is closed, the second while it is
    // open.
    place.each_frame([&, &sv = menu.sv()] {
        // A ready game still counts as waiting, but without the cancel icon. When idle, the button
        // is primary again, with the search icon in online modes and the play icon in the others.
        const bool waiting = sv.search.search_game || sv.setup.game_ready;
        btn_choosemode.visible(!visible());
        btn_serachgame.visible(visible()).text(sv.search.txt_btn_search);
        if (waiting)
            btn_serachgame.secondary().icon(sv.setup.game_ready ? "" : "cancel");
        else
            btn_serachgame.primary().icon(online_mode() ? "search" : "play");
    });
}

void add_battle(ui_menu& menu) {
    menu.add_panel<battle_panel>(menu_page::battle);
}

} // namespace vx
