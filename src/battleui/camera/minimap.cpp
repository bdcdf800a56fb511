/*
 * Draws the battle map from above and turns touches on it into camera moves. The constructor hangs
 * a downward camera over the middle of the map area and shows its view in a picture widget, whose
 * presses and drags go to the battle camera. Two conversions join the picture to the world:
 * point_of places a world position on the screen, and sight_at gives a ray down from a screen
 * point. The markers are drawn over the camera's view in each pass, through point_of, so they fit
 * only while the picture covers exactly the map area.
 */
#include "battleui/camera/minimap.h"

#include "battleui/camera/cam_mngr.h"
#include "core/capture/capture_point.h"
#include "core/map/battle_map.h"
#include "core/objects/hidden.h"
#include "core/player/pl_controller.h"
#include "engine/graphics/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pictures.h"

namespace vx {
namespace {

namespace theme = ui::theme;

constexpr float picture_height = 196, lens_height = 60;
constexpr float base_radius = 55, marker_alpha = 50.f / 255;

// The map is flat in x and z, so the y of the area's centre and size is the world's z. The view is
// as high as the area is deep, which makes the picture span it from edge to edge.
camera& make_cam_cursor(object& parent, const map_bounds& shown) {
    object& mount = parent.create_child("minimap camera");
    mount.set_pose({{shown.center().x, lens_height, shown.center().y}, euler(90, 0, 0)});
    auto& lens = mount.add<camera>();
    lens.is_main = false;
    lens.sees = seen_by::minimap;
    lens.orthographic_height = shown.size().y;
    lens.backdrop = theme::backdrop;
    return lens;
}

} // namespace

minimap::minimap(pl_controller& player, cam_mngr& cam) : player(player), cam(cam) {
    const map_bounds& shown = player.map.definition().area;
    padding(4);
    auto& view = add<ui::camera_view>(make_cam_cursor(player.self(), shown)).named("minimap");
    // The width follows the area's proportions: an area 400 wide and 200 deep gives a picture of
    // 392 by 196.
    view.size(std::round(picture_height * shown.size().x / shown.size().y), picture_height);
    // A drag may leave the picture, and the bounds test then leaves the camera where it is. The
    // rays of this camera run straight down, so the origin of one already has the x and z of the
    // place.
    view.on_down = view.on_drag = [&view, &cam](const pointer& finger) {
        if (view.bounds().contains(finger.position))
            cam.move_over(view.screen_ray(finger.position).origin);
    };
    picture = &view;
}

// Screen y grows downward while z grows up the picture, hence 1 - share.y. In an area from -100 to
// 100, the place (50, 50) has the share 0.75 both ways and lands at 0.75 across and 0.25 down.
// Nothing is clamped: a place outside the area gives a point outside the picture.
vec2 minimap::point_of(vec3 place) const {
    const map_bounds& shown = player.map.definition().area;
    const vec2 share = (vec2(place.x, place.z) - shown.low) / shown.size();
    return picture->bounds().point({share.x, 1 - share.y});
}

std::optional<ray> minimap::sight_at(vec2 screen_point) const {
    if (!picture->shown() || canvas().blocker_at(screen_point) != picture)
        return std::nullopt;
    return picture->screen_ray(screen_point);
}

void minimap::draw_over(ui::draw_list& out) const {
    // Discs near the edge, and objects beyond the area, would otherwise spill over the rest of the
    // HUD.
    out.clip_to(picture->bounds());
    draw_places(out);
    draw_objects(out);
}

// The layout's markers: a disc at each player's base in the player's colour, and one at each capture zone,
// which takes its owner's colour except in a replay and on the new ground maps.
void minimap::draw_places(ui::draw_list& out) const {
    const map_definition& map = player.map.definition();
    // Screen units for one world unit. With an area 392 deep it is 0.5, and a base's radius of 55
    // becomes 27.5.
    const float scale = picture_height / map.area.size().y;
    const auto disc = [&](vec3 at, float radius, color tint) {
        out.disc(point_of(at), radius * scale, theme::faded(tint, marker_alpha));
    };

    const match_state& match = player.match;
    const auto& players = match.room.players;
    for (int slot = 0; slot < int(players.size()); ++slot)
        disc(player.flag_of(players[slot].netid), base_radius, player_color(slot));
    for (const auto* zone : player.all_zone)
        disc(zone->position(), zone->radius, zone_tint(*zone));
}

// set_zone_color
color minimap::zone_tint(const capture_point& zone) const {
    const match_state& match = player.match;
    const bool colours_zones = !match.its_replay && (match.room.battle_mode == map_kind::classic ||
                                                     match.room.battle_mode == map_kind::ground);
    // A slot of -1 stands for no colour; a negative answer from slot_of ends in white in the same
    // way.
    const int slot = colours_zones ? match.slot_of(zone.owner) : -1;
    return slot < 0 ? theme::white : player_color(slot);
}

void minimap::draw_objects(ui::draw_list& out) const {
    for (const auto* each : player.all_objs.all()) {
        if (!each->alive() || !each->myhide->visible())
            continue;
        const bool building = each->is(unit_type::building);
        // With a radius of half its side the box becomes a round dot, while a building stays
        // nearly square.
        const float side = building ? 7 : each->is(unit_type::missile) ? 4 : 5.5f;
        out.box(ui::rect::around(point_of(each->position()), vec2(side)),
                {.fill = player_color(player.get_netid_index(each->uid.owner)),
                 .radius = building ? 1 : side / 2,
                 .border = 1,
                 .border_color = theme::backdrop});
    }
}

} // namespace vx
