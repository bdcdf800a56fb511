#include "buildings/info/bomb_planet.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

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

// The charges of several bombs on one building stand side by side.
void bomb_planet::dress() {
    const auto earlier = std::ranges::count(self().parent()->children(), self().name, &object::name) - 1;
    const vec3 aside = axis::right * 3.5f * float(earlier);

    // The count stands 1 above the health bar, over the charge.
    bomb_ui_txt = &self().add<label_view>();
    bomb_ui_txt->offset = base_obj_planet.myhealth->display()->top() + axis::up * 1.f;
    bomb_ui_txt->height = 1.8f;
    bomb_ui_txt->tint = rgb(0xffb347);

    object& charge = self().create_child("charge");
    charge.set_local_position(aside - axis::forward * base_obj_planet.mybox->world_box().half_size.z);
    charge.set_local_scale(vec3(1.6f));
    charge.add<model_view>(world().service<model_library>().get("time_bomb"));
}

routine bomb_planet::count_down() {
    pl_controller& player = base_obj_planet.myplctrl;
    // The seconds left as the setting gives them, with a point before any fraction: 30, 29... 0.
    const auto show = [this] {
        if (bomb_ui_txt)
            bomb_ui_txt->text = fmt::format("{}", left.count());
    };
    for (show(); left > 0s; show()) {
        co_await wait(1s);
        left -= 1s;
    }
    if (base_obj_planet.alive())
        explode(player, my_uniq_id, position(),
                myfunc_helper::getallstr_dmg_base(player.settings, base_key_damage));
    self().destroy();
}

} // namespace vx
