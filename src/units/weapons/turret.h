// The turning and the rising part of a weapon, as two angles on its owner's model.
#pragma once

#include "engine/graphics/model_view.h"

namespace vx {

class data_node;

class turret {
public:
    struct definition {
        definition() = default;
        // The fields that `data` has replace those of `usual`.
        definition(const data_node& data, definition usual);

        // Each step a part covers rate × step of its way, and counts as on target within its angle.
        float speed_rot = 5, speed_rot_up = 5;
        float angle_rot = 5, angle_rot_up = 5;
        // The rate of the way back to rest; at 0 it stays where it points.
        float speed_idle = 5;
        // When set, the barrel rises by this angle whatever the target.
        std::optional<float> elevation;
    };

    // The parts are `prefix` + "_turret" and "_barrel". A part that the model lacks need not be on target.
    turret(const definition& rules, model_view& view, const std::string& prefix);

    void aim_at(const pose& owner, vec3 target);
    void rest();
    bool at_rest() const { return (yaw == 0 && pitch == 0) || rules.speed_idle == 0; }
    bool on_target() const { return (base < 0 || on_front) && (barrel < 0 || on_up); }
    void lose_target() { on_front = on_up = false; }
    // Writes the angles to the model. Only drawing and firing need that.
    void pose_model(model_view& view) const;

private:
    const definition& rules;
    int base, barrel;
    vec3 pivot{};
    // Where the muzzle points as the model is drawn, and how far the parts have turned from there.
    float rest_yaw = 0, rest_pitch = 0;
    float yaw = 0, pitch = 0;
    bool on_front = false, on_up = false;
};

} // namespace vx
