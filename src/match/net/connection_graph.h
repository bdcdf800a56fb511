// The figures of the latency graph: the last three seconds of the connection, as bars for a screen to draw.
#pragma once

#include <deque>

#include "engine/math.h"
#include "match/match_part.h"

namespace vx {

class ConnectionGraph : public match_part {
public:
    static constexpr int maxSegments = 30;
    static constexpr float bar_pitch = 5, tallest = 40;
    static constexpr color connectedColor{0, 1, 0, 1}, disconnectedColor{1, 0, 0, 1};

    // One bar, placed from the left of the strip.
    struct bar {
        bool shown = false;
        float x = 0, y = 0, width = 2, height = 10;
        color tint = connectedColor;
    };

    // Keep it with the screen that draws it. It measures from 5 s later on, if the player wants the graph.
    explicit ConnectionGraph(server_base& sv);

    void GenerateLineSegment();
    bar GetLineSegment();
    void ReturnLineSegment(bar segment);

    // Read once, when the graph is made.
    bool show_chart = false;
    // Hidden bars ready for reuse.
    std::deque<bar> linePool;
    // Oldest first.
    std::deque<bar> activeLineSegments;
    std::string txt_rtt, txt_number_dc;
};

} // namespace vx
