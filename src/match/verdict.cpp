/*
 * Turns the room's figures into a result for the local team, and separately names the team to
 * report as winner. `judge` adds up both teams and then runs a chain of tests in which the first
 * match decides, so their order is part of the rules. `winner_to_report` does not look at the
 * figures again: it works from the result code, the mode and the local team's tag.
 */
#include "match/verdict.h"

#include <cmath>

#include "core/match_state.h"
#include "core/safe_calculator.h"

namespace vx {
namespace {

struct standing {
    float health = 0, resource = 0, goal = 0;

    // A goal of 0 or less counts as no goal, otherwise a team with nothing earned would reach it
    // at once.
    bool reached_goal() const { return goal > 0 && resource >= goal; }
};

verdict won(const char* reason) {
    return {result_code::victory, reason};
}

verdict lost(const char* reason) {
    return {result_code::defeat, reason};
}

} // namespace

std::optional<std::string> winner_to_report(const match_state& match, result_code code) {
    const gamemode mode = match.selectedmode;
    // Leans on the order of `result_code`: `cancelled` and the codes after it report nobody, while
    // those from `defeat` to `no_first_building` are handled as losses below.
    if (mode == gamemode::custome || mode == gamemode::learn || code >= result_code::cancelled)
        return std::nullopt;
    if (code == result_code::victory)
        return match.team_tag;
    // One player's defeat is not the team's while a human ally may be fighting on.
    if (mode == gamemode::two_vs_twofr || (mode == gamemode::two_vs_two && !match.offline_mode))
        return std::nullopt;
    return match.team_tag == "team0" ? "team1" : "team0";
}

verdict judge(const match_state& match, const safeCalculator& settings) {
    const float mode = settings.GetFloat("sv_is_oil_mode", 0);
    // Zones decide in mode 0 and oil in modes 1 and 2. Any other mode is not judged: everybody wins,
    // unexplained.
    if (mode != 0 && mode != 1 && mode != 2)
        return won("");
    const bool by_oil = mode != 0;
    const float goal_each =
        std::trunc(settings.GetFloat(by_oil ? "sv_oil_must_earn" : "sv_zone_must_earn", 0));

    standing own, enemy;
    for (const auto& player : match.room.players) {
        if (player.teamtag.empty())
            continue;
        // Players without a team tag are left out above; anyone whose tag is not the local one
        // counts as an enemy. The `damage` field is summed as health.
        standing& side = player.teamtag == match.team_tag ? own : enemy;
        side.health += player.damage;
        side.resource += by_oil ? player.oil : player.zone;
        // The goal grows with the team: at 500 each, two players need 1000 between them.
        side.goal += goal_each;
    }

    const bool level = own.resource == enemy.resource;
    // Comes before the health tests, so two teams that are both at zero health with equal
    // resources get the draw, which counts as a victory.
    if (level && own.health == enemy.health)
        return won("استخراج نفت و سطح سلامتی  برابر بود");
    if (own.health <= 0)
        return lost("سطح سلامتی شما تمام شد");
    if (enemy.health <= 0)
        return won("سطح سلامتی حریف شما تمام شد");
    if (level)
        return own.health < enemy.health ? lost("سطح سلامتی شما از حریف کمتر است")
                                         : won("سطح سلامتی شما بیشتراز حریف است");
    if (enemy.reached_goal())
        return lost("سطح استخراج نفت حریف تکمیل شد");
    if (own.reached_goal())
        return won("سطح استخراج نفت شما تکمیل شد");
    return own.resource < enemy.resource ? lost("حریف نفت بیشتری از شما استخراج کرده است")
                                         : won("سطح استخراج نفت شما از حریف بیشتر است");
}

} // namespace vx
