// How a ship looks: its wake, and the panels under its health bar: a tanker's oil gauge, and one panel for
// each kind of weapon that it carries. Only a world that is drawn has it.
#pragma once

#include <functional>
#include <vector>

#include "core/objects/match_component.h"

namespace vx {

class nav_agent;
struct bar_view;

class ship_looks final : public match_component {
public:
    explicit ship_looks(const nav_agent& agent) : agent(agent) {}

private:
    struct gauge {
        bar_view* bar;
        std::function<float()> fill;
    };

    void start() override;
    void update(float dt) override;
    void add_gauge(color tint, std::function<float()> fill);

    const nav_agent& agent;
    std::vector<gauge> gauges;
};

} // namespace vx
