#include "buildings/info/bomb_planet.h"

#include <algorithm>
#include <cmath>

#include "core/art/model_library.h"
#include "core/myfunc_helper.h"
#include "core/objects/health.h"
#include "core/objects/health_display.h"
#include "core/player/pl_controller.h"
#include "engine/graphics/shapes.h"
#include "engine/world.h"
#include "units/weapons/impact.h"

namespace vx {

void bomb_planet::awake() {
    if (base_obj_planet.myplctrl.drawn)
        dress();
    run(count_down());
}

// Several bombs on one building stand side by side.
void bomb_planet::dress() {
    const auto earlier = std::ranges::count(self().parent()->children(), self().name, &object::name) - 1;
    const vec3 aside = axis::right * 3.5f * float(earlier);

    bomb_ui_txt = &self().add<label_view>();
    bomb_ui_txt->offset = base_obj_planet.myhealth->display()->top() + axis::up * 2.f + aside;
    bomb_ui_txt->height = 2.6f;

    object& charge = self().create_child("charge");
    charge.set_local_position(aside - axis::forward * base_obj_planet.mybox->world_box().half_size.z);
    charge.set_local_scale(vec3(1.6f));
    charge.add<model_view>(world().service<model_library>().get("time_bomb"));
}

routine bomb_planet::count_down() {
    pl_controller& player = base_obj_planet.myplctrl;
    for (; left > 0s; left -= 1s) {
        if (bomb_ui_txt) {
            const bool nearly = left <= 5s;
            bomb_ui_txt->text = std::to_string(int(std::ceil(left.count())));
            bomb_ui_txt->tint = rgb(nearly ? 0xff4636 : 0xffb347);
        }
        co_await wait(1s);
    }
    if (base_obj_planet.alive())
        explode(player, my_uniq_id, position(),
                myfunc_helper::getallstr_dmg_base(player.settings, base_key_damage));
    self().destroy();
}

} // namespace vx
