#include "match/net/connection_graph.h"

#include <algorithm>

#include "core/safe_calculator.h"
#include "match/server_base.h"

namespace vx {

ConnectionGraph::ConnectionGraph(server_base& owner) : match_part(owner) {
    invoke_repeating(5s, 0.1s, [this] { GenerateLineSegment(); });
}

bool ConnectionGraph::show_chart() const {
    return std::trunc(store.GetFloat("pl_show_connection", 0)) == 1;
}

void ConnectionGraph::GenerateLineSegment() {
    const game_connection& link = sv.connection;
    if (!link.is_run() || !show_chart())
        return;
    txt_rtt = std::to_string(int(link.rtt));
    txt_number_dc = std::to_string(link.nm_dc);

    const float quality = std::clamp(1 - link.rtt / 200, 0.f, 1.f);
    activeLineSegments.push_back({10 + 30 * std::min(quality + link.jitter, 1.f), link.connected_to_sv()});
    if (activeLineSegments.size() > maxSegments)
        activeLineSegments.pop_front();
}

} // namespace vx
