#include "menu/home/harbour_scene.h"

#include "core/map/battle_map.h"
#include "engine/graphics/camera.h"

namespace vx {

void harbour_scene::awake() {
    self().add<battle_map>(map_definition::load(2));
    object& eye = self().create_child("camera");
    eye.add<camera>();
    const vec3 flag = get<battle_map>()->definition().starts[0].flag;
    eye.set_position(flag + vec3(0, 18, -50));
    eye.look_at(flag);
}

} // namespace vx
