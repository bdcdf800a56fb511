#include "core/player/team_scores.h"

#include <cmath>

#include "core/objects/uniq_id.h"
#include "core/safe_calculator.h"

namespace vx {

team_share team_scores::health(int team) const {
    const float level = std::trunc(settings.GetFloat("sv_first_damage", 0));
    team_share share;
    for (const auto& player : match.room.players)
        if (!player.teamtag.empty() && team_index(player.teamtag) == team) {
            share.whole += level;
            share.value += level - std::trunc(level - player.damage);
        }
    return share;
}

team_share team_scores::total(resource of, int team) const {
    const float goal = settings.GetFloat(of == resource::oil ? "sv_oil_must_earn" : "sv_zone_must_earn", 0);
    team_share share{.whole = std::trunc(goal) * float(match.team_size(team))};
    for (const auto& player : match.room.players)
        if (team_index(player.teamtag) == team)
            share.value += of == resource::oil ? player.oil : player.zone;
    return share;
}

void team_scores::set_damage_result(float damage, const std::string& owner) {
    if (auto* player = match.find_player(owner))
        player->damage -= damage;
    on_health_changed();
    if (health(0).value <= 0 || health(1).value <= 0)
        on_decided();
}

void team_scores::set_oil_result(float oil, const std::string& owner) {
    const float mode = settings.GetFloat("sv_is_oil_mode", 0);
    add(resource::oil, mode == 1 || mode == 2 ? oil : 0, owner);
}

void team_scores::set_zone_result(float zone, const std::string& owner) {
    add(resource::zone, zone, owner);
}

void team_scores::add(resource of, float amount, const std::string& owner) {
    // For the local player this is `add_safe_oil` or `add_safe_zone`, of the whole part.
    if (auto* player = match.find_player(owner))
        (of == resource::oil ? player->oil : player->zone) +=
            owner == match.mynetid ? std::trunc(amount) : amount;
    on_resource_changed(of);
    if (total(of, 0).reached() || total(of, 1).reached())
        on_decided();
}

bool team_scores::add_building_xplode(const uniq_id& building, const std::string& destroyer) {
    auto* by = match.find_player(destroyer);
    const bool by_enemy = by && by->teamtag != building.teamtag;
    if (by_enemy)
        ++by->building_xplode;
    else if (by && destroyer != building.owner)
        ++by->ownerbuilding_xplode;
    if (auto* loser = match.find_player(building.owner))
        ++loser->ownerbuilding_xplode;
    return by_enemy;
}

} // namespace vx
