// The figures of the latency graph: the last three seconds of the connection, as bars for a screen to draw.
#pragma once

#include <deque>

#include "match/match_part.h"

namespace vx {

class ConnectionGraph : public match_part {
public:
    static constexpr int maxSegments = 30;
    static constexpr float bar_width = 2, bar_pitch = 5, tallest = 40;

    struct bar {
        float height;
        bool connected; // green, or else red
    };

    // Keep it with the screen that draws it. It measures from 5 s later on, if the player wants the graph.
    explicit ConnectionGraph(server_base& sv);

    bool show_chart() const;
    // Oldest first.
    std::deque<bar> activeLineSegments;
    std::string txt_rtt, txt_number_dc;

private:
    void GenerateLineSegment();
};

} // namespace vx
