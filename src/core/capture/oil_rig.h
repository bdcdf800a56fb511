// The places at a rig where tankers load: one for each player slot, taken one tanker at a time.
#pragma once

#include <deque>

#include "engine/scene.h"

namespace vx {

struct strct_oil_rig {
    vec3 point_landaing{}, point_before_landaing{};
    handle<object> tacker_landed;
    std::deque<handle<object>> waitingQueue;
};

class oil_rig final : public component {
public:
    std::vector<strct_oil_rig> landing_str;
};

} // namespace vx
