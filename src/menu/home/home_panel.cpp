/*
 * Lays out the home screen and hands its empty rows and columns to the rest of the menu through
 * menu.places. attached sets those pointers, so it has to run before a feature adds to them, as
 * add_menu_features does with places.news. The panel's own content is the title, the version and a
 * box for download progress.
 */
#include "menu/home/home_panel.h"

#include "engine/device/device_info.h"
#include "engine/ui/ui.h"
#include "engine/world.h"
#include "match/game_title.h"
#include "match/server_base.h"
#include "menu/ui_menu.h"
#include "online/online_services.h"

namespace vx {

using namespace ui;

home_panel::home_panel(ui_menu& menu) : menu_panel(menu, "home") {}

void home_panel::attached() {
    auto& places = menu.places;
    arrange_as(flow::column).gap(theme::gap);

    auto& top = add<row>();
    places.profile = &top.add<row>();
    add_data_progress(top.add<stack>().grow());
    auto& tool_bar = top.add<panel>().padding(4);
    places.tools = &tool_bar.add<row>().gap(0);

    auto& middle = add<row>().grow().align_items(align::stretch);
    auto& front = middle.add<column>().grow().align_items(align::start);
    auto& name = front.add<game_title>(92).margin({.right = 24, .bottom = 12});
    auto& version =
        name.add<panel>(surface::well).padding(12, 0).radius(12).align_self(align::center).margin(4);
    version.add<label>("فصل نهم - نسخه ی " + world().service<device_info>().app_version, theme::caption)
        .named("txt_version");
    places.shortcuts = &front.add<row>().gap(8);
    // Takes the free height, which pushes the crates to the bottom.
    front.add<spacer>();
    places.crates = &front.add<row>();
    places.news = &middle.add<column>().width(340);
}

// It covers nothing, since the offline modes can be played while the back end is out of reach.
void home_panel::add_data_progress(widget& to) {
    auto& box = to.add<panel>().named("panel_force_data").anchored(anchor::center).width(230).padding(14, 10);
    box.gap(4).add<label>("در حال دریافت اطلاعات", theme::caption).centered().one_line();
    auto& bar = box.add<progress_bar>().height(8);
    // feed.progress is optional: a value of 0 still shows the box, while an empty one leaves that
    // to the start-up. The feed goes first, so with 0.4 there and 0.7 for the start-up the bar
    // stands at 0.4.
    each_frame([&box, &bar, &startup = menu.online().startup, &feed = menu.sv().settings_feed] {
        box.visible(startup.running() || feed.progress);
        bar.value(feed.progress.value_or(startup.progress));
    });
}

// A shade from above sets the title off against any scenery.
void home_panel::draw(draw_list& out) const {
    // Measured from the canvas, so the shade spans the screen whatever the panel's own area.
    const rect sky{{0, 0}, {canvas().size().x, 340}};
    constexpr color dusk = rgb(0x123f7d);
    out.box(sky, {.fill = theme::faded(dusk, 0.8f), .fill_bottom = theme::faded(dusk, 0)});
}

} // namespace vx
