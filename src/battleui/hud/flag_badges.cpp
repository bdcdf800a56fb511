/*
 * Builds one medallion for each seat and places it above that seat's flagpole. Rank and settings
 * are read once, when the badges are made, so later changes do not alter them. Nothing is made for
 * a player that is not drawn.
 */
#include "battleui/hud/flag_badges.h"

#include "battleui/rank_badge_view.h"
#include "core/battlefield.h"
#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"
#include "engine/graphics/mesh_builder.h"
#include "engine/graphics/model_view.h"
#include "engine/world.h"

namespace vx {
namespace {

constexpr float radius = 0.68f;
// On the tip of the pole, leaning back to face the camera.
constexpr vec3 perch{0, 7.6f, 0.35f};
constexpr float lean = -50;

// Rim, face and mark are 0.12, 0.16 and 0.22 high, so that each shows above the one before it. The
// rim is painted as trim, which is how it takes the player's colour.
model_ptr medallion(rank_badge badge) {
    mesh_builder shape;
    shape.pen.brush = {.paint = paint::trim};
    shape.cylinder(radius * 1.15f, 0.12f, 20, radius * 1.15f);
    shape.pen.brush = {ui::theme::solid_panel};
    shape.cylinder(radius, 0.16f, 20, radius);
    shape.pen.brush = {badge_metal(badge)};
    for (auto mark : badge_outlines(badge)) {
        for (vec2& corner : mark)
            corner *= vec2(0.9f, -0.9f) * radius;
        shape.prism(mark, 0.22f);
    }
    return std::make_shared<const model>(shape.finish("rank badge"));
}

} // namespace

void add_flag_badges(pl_controller& player) {
    if (!player.drawn)
        return;
    const auto& ranks = player.world().service<const rank_table>();
    // With this setting on, the other seats show level 0 whatever their xp; the player's own badge
    // keeps its true rank.
    const bool hide_others = player.settings.GetInt("hide_xpplayers", 0) == 1;
    // Every seat's flag, an empty one's too.
    const auto& players = player.match.room.players;
    for (int slot = 0; slot < int(players.size()); ++slot) {
        const player_model& each = players[slot];
        const int level = hide_others && each.netid != player.match.mynetid ? 0 : ranks.level_of(each.xp);
        object& badge =
            player.world().create("rank badge", {flagpole_of(player, slot) + perch, euler(lean, 0, 0)});
        badge.add<model_view>(medallion(ranks.player_lvlup_xp_list[level].pic)).trim = player_color(slot);
    }
}

} // namespace vx
