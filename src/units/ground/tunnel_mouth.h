// What a ground unit needs of a tunnel building. A move card that names one of its owner's leads into it.
#pragma once

#include "engine/math.h"

namespace vx {

class gunit_movement;

class tunnel_mouth {
public:
    // Where units go in and come out.
    virtual vec3 pos_move() const = 0;
    // The unit has arrived. A tunnel with room calls its `go_underground`, and later its `restart`.
    virtual void request_add_tunnel(gunit_movement& unit) = 0;

protected:
    ~tunnel_mouth() = default;
};

} // namespace vx
