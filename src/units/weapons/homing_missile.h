// A missile for scenes without a match: it homes on an object and bursts near it, and harms nothing.
#pragma once

#include "engine/scene.h"

namespace vx {

class HomingMissile final : public component {
public:
    handle<object> target;
    float speed = 15;
    // In radians a second.
    float rotationSpeed = 1000;
    // It bursts this near its target.
    float focusDistance = 5;
    // It turns to face its way while this holds; it is cleared as it bursts.
    bool isLookingAtObject = true;
    std::string explode_prafab = "air_explosion";
    std::string enterTagPls =
        "Please enter the tag of the object you'd like to target, in the field 'Target Tag' in the editor.";

private:
    void update(float dt) override;
};

} // namespace vx
