#include "menu/armory/model_viewer.h"

#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_builder.h"
#include "engine/ui/pictures.h"
#include "engine/world.h"

namespace vx {

using namespace ui;

namespace {

// Every model is scaled to stand within this radius, and no higher than this.
constexpr float radius = 10, highest = 13;
constexpr float field_of_view = 24, weapon_scale = 0.75f;
// From ahead and to its left, so that the model faces the way that Persian reads.
constexpr float first_yaw = -132;
constexpr float drag_turn = 10;

model_ptr make_turntable() {
    mesh_builder shape;
    const auto add_disc = [&](float width, float from, float to, brush paint) {
        shape.pen = {.brush = paint};
        shape.pen.move({{0, from, 0}});
        shape.cylinder(width, to - from, 64, width);
    };
    add_disc(radius + 0.5f, -0.8f, -0.25f, {rgb(0x232f40)});
    add_disc(radius + 0.25f, -0.25f, -0.1f, {.paint = paint::trim});
    add_disc(radius, -0.1f, -0.02f, {rgb(0x46566c)});
    return std::make_shared<const model>(shape.finish("turntable"));
}

model_view& add_view(object& to, const model_ptr& shown, color trim) {
    auto& view = to.add<model_view>(shown);
    view.cameras = seen_by::viewer;
    view.trim = trim;
    return view;
}

} // namespace

model_viewer::model_viewer() {
    named("model_viewer");
    on_drag = [this](const pointer& finger) { rotate_model_ui(finger); };
}

void model_viewer::attached() {
    studio = world().create("model viewer");
    base_rot = studio->create_child("turntable");
    add_view(*base_rot, make_turntable(), theme::accent);

    lens = studio->create_child("camera").add<camera>();
    lens->is_main = false;
    lens->sees = seen_by::viewer;
    lens->field_of_view = field_of_view;
    lens->backdrop = color(0);
    lens->near_plane = 5;
    add<camera_view>(*lens).send_to_back();
    run(keep_turning());
}

// A viewer's camera sees every viewer's models, so those of a hidden one must be switched off.
routine model_viewer::keep_turning() {
    for (; studio; co_await next_frame()) {
        studio->set_active(shown());
        turn();
    }
}

void model_viewer::show_model(const model_ptr& shown, int skin, color trim, const model_ptr& weapon) {
    if (std::exchange(on_show, shown) != shown)
        yaw = drawn_yaw = first_yaw;
    if (exhibit)
        exhibit->destroy();
    exhibit = base_rot->create_child("exhibit");
    add_view(*exhibit, shown, trim).skin = shown->skins[skin];
    base_rot->get<model_view>()->trim = trim;
    if (weapon)
        for (const model_anchor* pylon : shown->anchor_series("hardpoint")) {
            object& hung = exhibit->create_child("weapon");
            hung.set_local_pose(pylon->rest);
            hung.set_local_scale(vec3(weapon_scale));
            add_view(hung, weapon, trim);
        }

    vec3 low(1e9f), high(-1e9f);
    for (const vertex& each : shown->mesh.vertices) {
        low = glm::min(low, each.position);
        high = glm::max(high, each.position);
    }
    const vec3 foot = flat(low + high) / 2.f + axis::up * low.y;
    float reach = 0;
    for (const vertex& each : shown->mesh.vertices)
        reach = std::max(reach, flat_distance(each.position, foot));
    const float factor = std::min(radius / reach, highest / (high.y - low.y));

    // An armed aircraft hovers, and is seen from lower down, so that its load shows under the wings.
    const float lift = weapon ? 1.5f : 0;
    const model_anchor* front = shown->find_anchor("front");
    const quat facing = front ? glm::conjugate(front->rest.rotation) : no_rotation;
    exhibit->set_local_scale(vec3(factor));
    exhibit->set_local_pose({axis::up * lift - facing * foot * factor, facing});
    top = (high.y - low.y) * factor + lift;
    pitch = weapon ? 9 : 22;
    turn();
}

// A mouse reports far more often than a touch screen, so a frame counts once.
void model_viewer::rotate_model_ui(const pointer& finger) {
    if (std::exchange(dragged_at, real_time()) != real_time())
        yaw += finger.delta.x > 0 ? -drag_turn : drag_turn;
}

void model_viewer::turn() {
    const float dt = std::min(0.1f, float(real_time() - std::exchange(turned_at, real_time())));
    drawn_yaw += (yaw - drawn_yaw) * ease_share(14, dt);
    base_rot->set_local_rotation(euler(0, drawn_yaw, 0));

    // Far enough back for the table's near edge and the model's top, whatever the shape of the widget.
    const float tilt = glm::radians(pitch), slope = std::tan(glm::radians(field_of_view / 2));
    const float below = radius * std::sin(tilt) * 1.4f + 1;
    const float above = top * std::cos(tilt) + radius * std::sin(tilt) * 0.8f + 1.5f;
    const float shape = lens->viewport.x / lens->viewport.y;
    const float half_height = std::max((below + above) / 2 * 1.15f, radius * 1.2f / shape);
    const quat look = euler(pitch, 0, 0);
    lens->self().set_local_pose({look * vec3(0, (above - below) / 2, -half_height / slope), look});
}

void model_viewer::draw(draw_list& out) const {
    out.box(area,
            {.fill = rgb(0x0c1522), .fill_bottom = rgb(0x24374f), .radius = theme::radius, .border = 1});
}

} // namespace vx
