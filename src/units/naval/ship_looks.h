// How a ship looks and sounds: its wake, its engine, and the gauges under its health bar for a tanker's oil
// and for the reload of cannons and launchers. Only a world that is drawn has it.
#pragma once

#include <functional>
#include <vector>

#include "core/objects/match_component.h"

namespace vx {

class nav_agent;
struct bar_view;
struct sound_source;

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
    sound_source* engine = nullptr;
    std::vector<gauge> gauges;
};

} // namespace vx
