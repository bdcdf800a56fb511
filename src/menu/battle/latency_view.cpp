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
        txt_rtt.text(!bars.empty() && bars.back().connected ? "تاخیر: " + graph.txt_rtt : "بدون ارتباط");
        txt_number_dc.text("قطعی: " + graph.txt_number_dc);
    });
}

void latency_view::draw_bars(draw_list& out, const rect& within) const {
    float x = within.min.x;
    for (const auto& [height, connected] : graph.activeLineSegments) {
        out.box({{x, within.max.y - height}, {x + ConnectionGraph::bar_width, within.max.y}},
                connected ? theme::good : theme::danger);
        x += ConnectionGraph::bar_pitch;
    }
}

} // namespace vx
