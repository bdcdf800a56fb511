// The map's decorations that depend on the size of the room: each layout has one set of objects for a room of
// two and one for larger rooms, and only the chosen set is switched on.
#pragma once

#include "engine/scene.h"

namespace vx {

class server_base;

class ground_ctrl final : public component {
public:
    struct grounditems {
        std::vector<handle<object>> list_ground2v2, list_ground4v4;
    };

    ground_ctrl(server_base& sv, std::vector<grounditems> all_ground)
        : sv(sv), all_ground(std::move(all_ground)) {}

    void set_ground();

    server_base& sv;
    std::vector<grounditems> all_ground;

private:
    void awake() override;
};

} // namespace vx
