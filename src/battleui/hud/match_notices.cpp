/*
 * Adds widgets that mirror the state of `server_base` by asking for it each frame, so they need no
 * event when it changes. The callbacks keep references to the server and to the widgets, so the
 * server must outlive them.
 */
#include "battleui/hud/match_notices.h"

#include "battleui/hud/hud_style.h"
#include "engine/ui/ui.h"
#include "match/server_base.h"

namespace vx {

namespace theme = ui::theme;

void add_wait_panel(ui::widget& over, server_base& sv) {
    auto& cover =
        over.add<ui::panel>(ui::surface::scrim).named("panel_wait_others").arrange_as(ui::flow::stack);
    auto& window =
        cover.add<ui::panel>(ui::surface::solid).anchored(ui::anchor::center).width(560).padding(28);
    window.add<ui::spinner>().align_self(ui::align::center);
    auto& text = window.add<ui::label>().bold().centered();
    // The optional text is also the switch: the cover shows while it has a value, even an empty
    // one.
    over.each_frame([&] {
        cover.visible(sv.setup.txt_panel_wait_others.has_value());
        text.text(sv.setup.txt_panel_wait_others.value_or(""));
    });
}

void add_net_warning(ui::widget& to, server_base& sv) {
    auto& net_img = to.add<ui::panel>().named("net_warning").fill(theme::shaded(theme::danger, 0.75f));
    net_img.arrange_as(ui::flow::row).padding(14, 5).gap(hud::gap).touchable = false;
    net_img.add<ui::icon>("signal", 22);
    to.each_frame([&] { net_img.visible(sv.net_warning()); });
}

void add_replay_controls(ui::widget& buttons, ui::widget& notices, server_base& sv) {
    auto& fast = buttons.add<hud::square_button>("replay_fast", "fast", nullptr);
    // Set after the button is made, because the handler needs the button itself to mark it as
    // selected.
    fast.on_tap = [&] {
        sv.replay.fast_mode();
        fast.selected(sv.replay.is_fast());
    };

    auto& details = notices.add<ui::panel>().named("panel_show_detailes").padding(16, 8).visible(false);
    auto& lines = details.add<ui::label>("", theme::caption);
    buttons.add<hud::square_button>("replay_details", "list", [&] { details.visible(!details.visible()); });
    // The text is put together anew each frame, with a line break before each entry but the first.
    // Each entry is escaped, so that markup in it appears as plain text.
    details.each_frame([&] {
        std::string text;
        for (const std::string& each : sv.replay.player_detailes())
            text += (text.empty() ? "" : "\n") + ui::escape(each);
        lines.text(text);
    });
}

} // namespace vx
