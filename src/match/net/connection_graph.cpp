/*
 * Samples the game connection ten times a second and keeps the newest 30 samples as bars in a
 * sliding strip. Bars move from the pool to the strip and, once it is full, from its left end back
 * to the pool.
 */
#include "match/net/connection_graph.h"

#include <algorithm>
#include <cmath>

#include <fmt/core.h>

#include "core/safe_calculator.h"
#include "match/server_base.h"

namespace vx {

ConnectionGraph::ConnectionGraph(server_base& owner) : match_part(owner) {
    linePool.resize(maxSegments);
    show_chart = std::trunc(store.GetFloat("pl_show_connection", 0)) == 1;
    invoke_repeating(5s, 0.1s, [this] { GenerateLineSegment(); });
}

ConnectionGraph::bar ConnectionGraph::GetLineSegment() {
    bar segment;
    if (!linePool.empty()) {
        segment = linePool.front();
        linePool.pop_front();
    }
    segment.shown = true;
    return segment;
}

void ConnectionGraph::ReturnLineSegment(bar segment) {
    segment.shown = false;
    linePool.push_back(segment);
}

void ConnectionGraph::GenerateLineSegment() {
    const game_connection& link = sv.connection;
    if (!link.is_run() || !show_chart)
        return;
    txt_rtt = fmt::format("{}", link.rtt);
    txt_number_dc = std::to_string(link.nm_dc);

    bar segment = GetLineSegment();
    // Low latency makes a tall bar: 50 ms without jitter gives n = 0.75 and a height of 32.5.
    // Without a connection rtt is -9999, so n is clamped to 1 and the bar is 40 high in the
    // disconnected colour.
    const float n = std::clamp(1 - link.rtt / 200, 0.f, 1.f);
    segment.tint = link.sv_connection_status() == sv_conn::sv_conected ? connectedColor : disconnectedColor;
    segment.width = 2;
    segment.height = 10 + 30 * std::clamp(n + link.jitter, 0.f, 1.f);
    segment.x = bar_pitch * float(activeLineSegments.size());
    segment.y = 0;
    activeLineSegments.push_back(segment);
    // The 31st bar is placed at x = 150. Dropping the oldest and shifting the rest by 5 puts them
    // back at 0 to 145.
    if (activeLineSegments.size() > maxSegments) {
        ReturnLineSegment(activeLineSegments.front());
        activeLineSegments.pop_front();
        for (bar& each : activeLineSegments)
            each.x -= bar_pitch;
    }
}

} // namespace vx
