/*
 * Lays out a strip with two text figures beside a set of bars, and on each frame takes the texts
 * from the connection graph that the widget owns. The strip hides itself while the graph has no
 * bars.
 */
#include "menu/battle/latency_view.h"

#include "engine/ui/ui.h"

namespace vx {

using namespace ui;

void latency_view::attached() {
    auto& strip = add<panel>(surface::well).named("latency").arrange_as(flow::row).padding(10, 2);
    auto& figures = strip.add<column>().gap(0).width(84);
    auto& txt_rtt = figures.add<label>("", 14).one_line();
    auto& txt_number_dc = figures.add<label>("", 14).muted().one_line();
    strip.add<drawing>([this](draw_list& out, const rect& within) { draw_bars(out, within); })
        .size(ConnectionGraph::maxSegments * ConnectionGraph::bar_pitch, ConnectionGraph::tallest);
    each_frame([&] {
        const auto& bars = graph.activeLineSegments;
        strip.visible(!bars.empty());
        txt_rtt.text(graph.txt_rtt);
        txt_number_dc.text(graph.txt_number_dc);
    });
}

void latency_view::draw_bars(draw_list& out, const rect& within) const {
    for (const auto& each : graph.activeLineSegments) {
        // A bar's y counts upwards from the bottom edge, while the screen's y grows downwards: a
        // bar with y 0 and height 10 covers the lowest 10 units.
        const float x = within.min.x + each.x, bottom = within.max.y - each.y;
        out.box({{x, bottom - each.height}, {x + each.width, bottom}}, each.tint);
    }
}

} // namespace vx
