/*
 * Works out a finished match and reports it. end_match plays the sound, builds the outcome with
 * its banner and totals, then derives the damage that counts for experience, stores it and, for a
 * rated match, sends a web report. The helpers compute from the match state and change nothing, so
 * the result screens can call the public ones again and get the same figures.
 */
#include "battleui/result/match_end.h"

#include <utility>

#include <fmt/core.h>

#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"
#include "engine/audio/sound.h"
#include "engine/world.h"
#include "match/match_part.h"
#include "match/referee.h"
#include "match/server_base.h"
#include "online/online_services.h"

namespace vx {
namespace {

// The health that the other side has lost, by whoever caused it, and how many they are.
std::pair<float, int> enemy_losses(const match_state& match, float sv_first_damage) {
    float sum = 0;
    int enemies = 0;
    for (const auto& each : match.room.players)
        // A seat that stayed empty has no team, and no health to lose.
        if (!each.teamtag.empty() && each.teamtag != match.team_tag) {
            // `damage` holds the health that is left: a start of 100 with 30 left adds 70.
            sum += sv_first_damage - each.damage;
            ++enemies;
        }
    return {sum, enemies};
}

// Up to a whole starting level for each of them.
float capped_losses(const match_state& match, float sv_first_damage) {
    const auto [sum, enemies] = enemy_losses(match, sv_first_damage);
    // Only the upper end is limited. The starting level is truncated before it is multiplied, so
    // 100.5 with two enemies caps the sum at 200.
    return std::min(sum, float(int(sv_first_damage) * enemies));
}

bool was_played(result_code code) {
    return code != result_code::cancelled && code != result_code::never_started;
}

// Gathers the figures of the local player; at() throws if myindex is outside the list. Without a
// referee the remaining time is 0, so the playing time comes out as the full game time.
match_result_report report_of(server_base& sv, const safeCalculator& settings, int sum_damage_for_xp) {
    const player_model& me = sv.match.room.players.at(sv.match.myindex);
    const int remain_time = sv.referee() ? sv.referee()->nm_sec_remain : 0;
    return {.nm_country = sv.match.nm_country,
            .earnxp = match_xp(sum_damage_for_xp, me),
            .remain_time = remain_time,
            .playtime = int(settings.GetFloat("sv_time_game", 0)) - remain_time,
            .withoutloose_building = me.ownerbuilding_xplode != 0,
            .nm_explode_builidng_country = me.building_xplode,
            .nm_shoot_missile = me.nm_shoot_missile};
}

// Only a win or a loss carries figures. Other endings of a match that took place go out as an
// exit, and the rest as unscored.
void send_web_report(match_reports& matches, result_code code, const match_result_report& figures) {
    if (code == result_code::victory)
        matches.act_win(figures);
    else if (code == result_code::defeat)
        matches.act_loose(figures);
    else if (was_played(code))
        matches.act_exit();
    else
        matches.act_unscored();
}

} // namespace

match_outcome end_match(server_base& sv, world& in, const verdict& result) {
    const match_state& match = sv.match;
    auto& settings = in.service<safeCalculator>();
    const bool won = result.code == result_code::victory, played = was_played(result.code);
    if (played)
        play_sound(in, won ? "victory" : "defeat");

    // `won` adds 1 or 0. With 7 wins and 3 losses stored, a defeat gives 7 and 4, and so does
    // leaving, while a cancelled match leaves 7 and 3. The new totals go into the outcome only;
    // the stored counters are not written here.
    match_outcome outcome{
        .result = result,
        .banner = banner_text(result, match.offline_mode ? in.cosmetic.range(5, 12) : sv.connection.nm_dc),
        .rated = match.selectedmode == gamemode::one_vs_ons || match.selectedmode == gamemode::two_vs_two,
        .xp = settings.GetInt("xp", 0),
        .wincount = settings.GetInt("wincount", 0) + won,
        .loosecount = settings.GetInt("loosecount", 0) + (played && !won)};
    settings.set_chksum("must_missile_update", 1, true);
    auto& online = in.service<online_services>();
    online.data_mngr.update_missile(false, "after_game");

    const float first_damage = settings.GetFloat("sv_first_damage", 0);
    coordinator_log(in, fmt::format("sum damage befor round{}", enemy_losses(match, first_damage).first));
    const float capped = capped_losses(match, first_damage);
    coordinator_log(in, fmt::format("sum damage after round{}", capped));
    // The fraction is dropped here, before the value is stored, reported and returned, so the
    // three agree.
    outcome.sum_damage_for_xp = int(capped);
    settings.set_chksum("sum_damage_for_xp", outcome.sum_damage_for_xp, true);

    if (outcome.rated)
        send_web_report(online.matches, result.code, report_of(sv, settings, outcome.sum_damage_for_xp));
    return outcome;
}

// Picks the headline by result code and appends the reason in brackets when there is one. `nm_dc`
// appears only in the text for a lost connection.
std::string banner_text(const verdict& result, int nm_dc) {
    const auto headline = [&]() -> std::string {
        switch (result.code) {
        case result_code::victory:
            return "پیروز نبرد";
        case result_code::defeat:
        case result_code::left_match:
            return "شما شکست خوردید";
        case result_code::lost_connection:
            return fmt::format("به علت قطع اینترنت، شما شکست خوردید (تعداد بار قطعی در زمان بازی: {} ( ",
                               nm_dc);
        case result_code::no_first_building:
            return "به علت عدم ساخت اولین خانه در مهلت معین شکست خوردید";
        case result_code::cancelled:
            return "قطع ارتباط با سرور پیش از شروع بازی به دلیل ناپایداری اینترنت شما (برد و باختی ثبت نمیشود)";
        case result_code::never_started:
            return "عدم شروع بازی به دلیل حاضر نشدن حریف (برد و باختی ثبت نمیشود)";
        }
        return {};
    };
    return result.reason.empty() ? headline() : headline() + " (" + result.reason + ") ";
}

// Gives the same number that end_match puts in sum_damage_for_xp, as both truncate the capped sum.
int calculate_damage_result(const match_state& match, float sv_first_damage) {
    return int(capped_losses(match, sv_first_damage));
}

// Damage of 120 with three buildings placed and two lost gives 600 + 300 - 100 = 800. With no
// damage and nothing placed, two lost buildings give -100.
int match_xp(int sum_damage_for_xp, const player_model& player) {
    return sum_damage_for_xp * xp_per_damage + player.building_created * xp_per_building_placed +
           player.ownerbuilding_xplode * xp_per_building_lost;
}

std::optional<int> calculate_kd(int wincount, int loosecount) {
    if (wincount == 0 && loosecount == 0)
        return std::nullopt;
    // Counting no losses as one avoids a division by zero: 5 wins and 0 losses give 5, 7 and 2
    // give 3, 1 and 2 give 0.
    return wincount / std::max(loosecount, 1);
}

} // namespace vx
