// The sight and sound of rockets on their site and leaving it. What falls on the target is another object.
//
// The pads are the model's anchors "launch0" and so on, counted round. One that lies in a part "rocket0" and
// so on is a stand, which shows the kind of rocket that last left it; any other is a silo.
#pragma once

#include <string>
#include <vector>

#include "core/objects/match_component.h"

namespace vx {

class model_view;
struct model_anchor;

class launch_pads final : public match_component {
public:
    // Puts this rocket on the pad, if that is a stand.
    void load(const std::string& model, int pad);
    // It is heard on every copy and seen only while the site is. The rockets of one salvo share one
    // launch sound.
    void lift_off(const std::string& model, int pad, bool heard = true);

private:
    struct pad_state {
        const model_anchor* anchor;
        bool is_stand;
        handle<object> rocket;
        routine_slot reloading;
    };

    void awake() override;
    pad_state& pad_at(int pad) { return pads[pad % pads.size()]; }
    model_view& add_rocket(object& to, const std::string& model);
    // In the site's space.
    static pose rest_of(const pad_state& pad, const model_view& rocket);
    routine reload(std::string model, int pad);

    // Empty in a world that is not drawn.
    std::vector<pad_state> pads;
    routine_slot lids;
};

} // namespace vx
