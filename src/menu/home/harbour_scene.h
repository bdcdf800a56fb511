// A base by the sea, seen by a camera that sways slowly before it; data/screens/harbour.toml says what is in
// it. Looks alone: nothing here fights.
#pragma once

#include "engine/scene.h"

namespace vx {

class data_node;

class harbour_scene final : public component {
private:
    // Goes round an ellipse for ever.
    struct circuit {
        object* mover;
        vec3 center;
        vec2 radii;
        float period, phase, bank;
    };

    void awake() override;
    void update(float dt) override;
    void place(const data_node& entry);

    std::vector<circuit> circuits;
    object* eye = nullptr;
    vec3 eye_rest{}, focus{};
    float sway = 0, sway_period = 1;
    double elapsed = 0;
};

} // namespace vx
