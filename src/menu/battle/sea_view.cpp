#include "menu/battle/sea_view.h"

#include "core/map/landscape.h"
#include "engine/ui/draw_list.h"
#include "match/radar_sweep.h"
#include "match/server_base.h"
#include "menu/factions/faction_emblem.h"
#include "menu/ui_menu.h"

namespace vx {

using namespace ui;

namespace {

constexpr float grain = 2;

color color_at(const landscape& land, vec2 point) {
    const map_mood& mood = land.mood;
    if (const float depth = land.depth_at(point); depth > 0)
        return glm::mix(mood.shallow_water, mood.deep_water, std::min(1.f, std::ceil(depth * 1.5f) / 4));
    if (const float height = land.height_at(point); height > 0.5f)
        return glm::mix(mood.ground_dark, mood.rock, std::min(1.f, std::floor(height / 4) / 3));
    return land.sea.at(point) < 7 ? mood.sand : mood.ground;
}

} // namespace

void sea_view::display(int scene) {
    if (!map.land || map.scene != scene) {
        map = map_definition::load(scene);
        traced_for = {};
    }
    clear();
}

void sea_view::add_emblem(const strct_country_item* faction) {
    add<faction_emblem>(faction, 46).center_at({});
}

float sea_view::zoom() const {
    // Beyond the area there is only so much land to show.
    const vec2 fits = area.size() / map.area.size(), fills = area.size() / map.land->whole.size();
    return std::max({std::min(fits.x, fits.y), fills.x, fills.y});
}

void sea_view::place_content(const rect& inside) {
    for (std::size_t slot = 0; slot < children().size(); ++slot) {
        const vec3 flag = map.starts[slot].flag;
        const vec2 point = inside.size() / 2.f + vec2(flag.x, -flag.z) * zoom();
        if (children()[slot]->layout().center_at != point)
            children()[slot]->center_at(point);
    }
    widget::place_content(inside);
}

void sea_view::trace(vec2 size) const {
    stripes.clear();
    const float scale = zoom();
    for (float y = 0; y < size.y; y += grain)
        for (float x = 0; x < size.x; x += grain) {
            const color tint = color_at(*map.land, vec2(x - size.x / 2, size.y / 2 - y) / scale);
            // They overlap, so that no seams show.
            const vec2 end = glm::min(vec2(x, y) + grain + 1.f, size);
            if (x > 0 && stripes.back().tint == tint)
                stripes.back().area.max = end;
            else
                stripes.push_back({{{x, y}, end}, tint});
        }
}

void sea_view::draw(draw_list& out) const {
    if (std::exchange(traced_for, area.size()) != area.size())
        trace(area.size());
    const bool searching = menu.sv().search.search_game;
    for (const stripe& each : stripes)
        out.box(each.area.moved(area.min), theme::shaded(each.tint, searching ? 0.45f : 0.95f));
    for (const map_rig& rig : map.rigs)
        out.icon(rect::around(area.center() + vec2(rig.position.x, -rig.position.z) * zoom(), vec2(16)),
                 "oil", theme::faded(theme::white, 0.7f));
    if (searching)
        draw_radar(out, area.center(), std::min(area.width(), area.height()) / 2 - 26, real_time());
}

} // namespace vx
