// The look of construction and of a sale: fences go up one after another, the building rises or sinks
// beside a swinging crane, and the fences go down again.
#pragma once

#include "engine/scene.h"

namespace vx {

class model_view;
class strct_obj_base;

class building_site final : public component {
public:
    building_site(strct_obj_base& building, bool rising, seconds time);

    // Leaves the building standing, and removes the site.
    void clear_away();

private:
    void awake() override;
    void update(float dt) override;
    void put_fences(vec3 from, vec3 to);

    handle<model_view> body;
    vec3 half_size;
    bool rising;
    seconds time;
    double began = 0;
    std::vector<object*> allfance;
    object* jaresaghil = nullptr;
};

} // namespace vx
