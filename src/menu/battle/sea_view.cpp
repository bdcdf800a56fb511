/*
 * Shows a map from above by filming a small world of its own, with oil icons and faction emblems
 * laid over the picture. `display` must come before `add_emblem`, and it builds a new world only
 * when the scene changes. The camera, the icons and the emblems all take their scale from `zoom`,
 * which keeps them aligned at any widget size.
 */
#include "menu/battle/sea_view.h"

#include "core/map/landscape.h"
#include "core/map/scenery/scenery.h"
#include "engine/graphics/camera.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/pictures.h"
#include "engine/world.h"
#include "match/radar_sweep.h"
#include "match/server_base.h"
#include "menu/factions/faction_emblem.h"
#include "menu/ui_menu.h"

namespace vx {

using namespace ui;

namespace {

// Above the highest hill, as the minimap's camera is in battle.
constexpr float lens_height = 60;

} // namespace

sea_view::sea_view(ui_menu& menu) : menu(menu) {
    clips_children = true;
}

sea_view::~sea_view() = default;

void sea_view::display(int scene) {
    // The same scene keeps its world and loses just its emblems, so the caller adds them anew in
    // either case.
    if (overview && map.scene == scene)
        return emblems->clear();

    map = map_definition::load(scene);
    auto drawn = std::make_unique<vx::world>();
    build_overview(drawn->create("map"), map);
    object& mount = drawn->create("camera", {axis::up * lens_height, euler(90, 0, 0)});
    lens = &mount.add<camera>();
    lens->is_main = false;
    lens->sees = seen_by::minimap;
    lens->still = true;
    lens->backdrop = theme::backdrop;

    // The old picture goes before the world that it shows.
    clear();
    // Only the owning pointer moves, not the world itself, so `lens` stays valid.
    overview = std::move(drawn);
    add<camera_view>(*lens, 0);
    add<drawing>([this](draw_list& out, const rect& area) { draw_marks(out, area); });
    emblems = &add<stack>();
}

void sea_view::add_emblem(const strct_country_item* faction, bool shown) {
    emblems->add<faction_emblem>(faction, 46).center_at({}).visible(shown);
}

float sea_view::zoom() const {
    // Beyond the area there is only so much land to show.
    const vec2 fits = area.size() / map.area.size(), fills = area.size() / map.land->whole.size();
    // Screen units per map unit: the whole map area fits, unless the land would then leave a gap.
    // In a 400 by 300 widget, an area of 200 by 200 gives 1.5; land of 250 by 250 raises that to
    // 1.6, to fill the width.
    return std::max({std::min(fits.x, fits.y), fills.x, fills.y});
}

void sea_view::place_content(const rect& inside) {
    // The camera's height is in map units, so 300 on screen at zoom 1.5 shows 200. An empty
    // rectangle is skipped, since the zoom we divide by could be 0.
    if (lens && !inside.empty())
        lens->orthographic_height = inside.height() / zoom();
    if (emblems) {
        const auto& shown = emblems->children();
        for (std::size_t slot = 0; slot < shown.size(); ++slot) {
            // The emblem's order picks the start, so there must not be more emblems than starts.
            const vec3 flag = map.starts[slot].flag;
            // The map's z is negated because it points up the picture while the screen's y grows
            // downwards.
            const vec2 point = inside.size() / 2.f + vec2(flag.x, -flag.z) * zoom();
            if (shown[slot]->layout().center_at != point)
                shown[slot]->center_at(point);
        }
    }
    // Comes last, so that the emblems are laid out at the points just set.
    widget::place_content(inside);
}

void sea_view::draw_marks(draw_list& out, const rect& area) const {
    for (const map_rig& rig : map.rigs)
        out.icon(rect::around(area.center() + vec2(rig.position.x, -rig.position.z) * zoom(), vec2(16)),
                 "oil", theme::faded(theme::white, 0.8f));
    if (!menu.sv().search.search_game)
        return;
    // While a search runs, a veil dims the map and the oil icons, and the radar is drawn over it.
    // In an area of 400 by 300 its radius is 150 - 26 = 124.
    out.box(area, theme::faded(theme::backdrop, 0.55f));
    draw_radar(out, area.center(), std::min(area.width(), area.height()) / 2 - 26, real_time());
}

} // namespace vx
