// The latency graph, with the round-trip time and the count of lost connections.
#pragma once

#include "engine/ui/widget.h"
#include "match/net/connection_graph.h"

namespace vx {

class latency_view final : public ui::widget {
public:
    explicit latency_view(server_base& sv) : graph(sv) {}

private:
    void attached() override;
    void draw_bars(ui::draw_list& out, const ui::rect& within) const;

    ConnectionGraph graph;
};

} // namespace vx
