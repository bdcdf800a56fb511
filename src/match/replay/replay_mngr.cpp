/*
 * Reads a recorded match from a file, sets up an offline match with its players and map, and
 * repeats its commands at the recorded pace. `start` loads and checks the recording, fills in the
 * match and begins the loading; the battle start event then runs two routines side by side, one
 * for the clock and one for the commands. Each command is carried out according to the type of its
 * data, and the money it moves is booked for the details panel. Leaving the match stops both
 * routines and drops the recording.
 */
#include "match/replay/replay_mngr.h"

#include <algorithm>
#include <fstream>

#include <fmt/core.h>

#include "core/content/catalogue.h"
#include "core/objects/spawn.h"
#include "core/objects/strct_obj_base.h"
#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"
#include "engine/log.h"
#include "engine/world.h"
#include "match/referee.h"
#include "match/server_base.h"
#include "protocol/json.h"
#include "protocol/replay.h"

namespace vx {
namespace {

constexpr int starting_money = 10000;
// The server stops recording long before this.
constexpr std::uintmax_t max_file_size = 256 << 20;
constexpr char not_loaded[] = "Failed to load room data or list_data_act is null.";

// Indexed by the value of `data_str_replay`, so the order must follow that enum.
constexpr const char* kind_names[] = {
    "building",         "card",        "skin",       "money",     "sticker", "explode_obj",
    "explode_airplane", "disable_obj", "disconnect", "reconnect", "left",    "money_ally"};

// A number beyond the named kinds, a chat line, goes by its number.
std::string kind_name(data_str_replay mode) {
    // With twelve names, 11 gives "money_ally" and 12 gives "12". A negative value turns into a
    // huge index and so goes by its number as well.
    const auto value = std::size_t(mode);
    return value < std::size(kind_names) ? kind_names[value] : std::to_string(int(mode));
}

// Summed in 64 bits and clamped, so that amounts from a file do not overflow: 2147483000 plus 1000
// stays at 2147483647. Callers widen an amount before negating it for the same reason.
int add_money(int money, std::int64_t amount) {
    return int(std::clamp<std::int64_t>(money + amount, INT32_MIN, INT32_MAX));
}

// Takes an error code instead of throwing: a path that cannot be examined comes back unchanged,
// and `LoadDataFromFile` reports it.
std::filesystem::path file_of(std::filesystem::path path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        path /= replay_file_name;
    return path;
}

replay_error unplayable(const std::filesystem::path& file, std::string_view why) {
    return replay_error(fmt::format("{} cannot be played: {}", file.string(), why));
}

} // namespace

replay_mngr::replay_mngr(server_base& owner) : match_part(owner) {
    sv.on_battle_start.subscribe(*this, [this](pl_controller&) {
        if (!room_data)
            return;
        run(timer_round_offline());
        run(PlayReplay());
    });
    sv.on_match_left.subscribe(*this, [this] {
        stop_routines();
        // The time scale is touched only if a replay was loaded, so leaving an ordinary match does
        // not reset it.
        if (std::exchange(room_data, nullptr))
            in.time_scale = 1;
    });
}

bool replay_mngr::ValidateJSON(std::string_view text) {
    return json_syntax_fault(text).empty();
}

replay replay_mngr::LoadDataFromFile(std::filesystem::path file_path) const {
    file_path = file_of(std::move(file_path));
    std::error_code error;
    const auto size = std::filesystem::file_size(file_path, error);
    std::ifstream file(file_path, std::ios::binary);
    // Tested before `size` is used, since a failed `file_size` gives no usable number.
    if (error || !file) {
        const std::string missing = "فایل یافت نشد: " + file_path.string();
        log_error(in, missing);
        throw replay_error(missing);
    }
    if (size > max_file_size) {
        const replay_error too_large = unplayable(file_path, "it is too large");
        log_error(in, too_large.what());
        throw too_large;
    }

    const std::string text(std::istreambuf_iterator<char>(file), {});
    log_info(in, "دادههای JSON خام: " + text);
    if (!ValidateJSON(text)) {
        log_info(in, "json not valid");
        throw unplayable(file_path, json_syntax_fault(text));
    }
    replay loaded;
    try {
        loaded = read_replay(text);
    } catch (const replay_error& fault) {
        log_error(in, std::string("خطا در تجزیه JSON: ") + fault.what());
        if (fault.line > 0)
            log_error(in, fmt::format("موقعیت خطا: {}, {}", fault.line, fault.column));
        throw unplayable(file_path, fault.what());
    }
    log_info(in, "دادهها با موفقیت بارگذاری شدند!");

    // A missing list is an error, an empty one is not: `PlayReplay` then finishes at once.
    if (!loaded.has_action_list)
        throw unplayable(file_path, "it has no \"list_data_act\"");
    if (!sv.room.is_sound({.max_player = 4, .battle_mode = loaded.battle_mode, .players = loaded.players})) {
        const replay_error unknown = unplayable(file_path, "it names a map or a faction that does not exist");
        log_error(in, unknown.what());
        throw unknown;
    }
    return loaded;
}

void replay_mngr::start(const std::filesystem::path& file_path) {
    // `room_data` is assigned after the load has succeeded, so a failed load leaves what was there
    // before. The exception carries the exact reason to the caller; the log gets this general line
    // as well.
    try {
        room_data = std::make_shared<replay>(LoadDataFromFile(file_path));
    } catch (const replay_error&) {
        log_error(in, not_loaded);
        throw;
    }
    played = false;
    const auto& players = room_data->players;
    // Two players get a room for two, three or four players a room for four. The viewer joins as
    // `observer` and borrows the team and country of the first player.
    const bool four = players.size() > 2;
    // A friends' mode, since nothing that happens here is rated.
    match = {.room = {.max_player = std::uint16_t(four ? 4 : 2),
                      .battle_mode = room_data->battle_mode,
                      .players = players},
             .selectedmode = four ? gamemode::two_vs_twofr : gamemode::one_vs_on_fr,
             .mynetid = std::string(observer),
             .team_tag = players[0].teamtag,
             .nm_country = players[0].nm_country,
             .offline_mode = true,
             .its_replay = true};
    for (player_model& each : match.room.players)
        each.money = starting_money;
    // Must keep the order and length of `match.room.players`, since `charge` and
    // `set_detailes_player` use one index for both.
    list_last_money_players.assign(players.size(), starting_money);
    // What the details panel shows before the first command.
    set_detailes_player();
    sv.room.roomid = room_data->room_id;
    sv.setup.load_full_offline();
}

void replay_mngr::fast_mode() {
    in.time_scale = is_fast() ? 1 : 3;
}

bool replay_mngr::is_fast() const {
    return in.time_scale != 1;
}

void replay_mngr::set_detailes_player() {
    list_txt_player_detailes.clear();
    for (std::size_t i = 0; i < match.room.players.size(); ++i)
        list_txt_player_detailes.push_back(fmt::format("{}:{} last money:{}", match.room.players[i].name,
                                                       match.room.players[i].money,
                                                       list_last_money_players[i]));
}

routine replay_mngr::timer_round_offline() {
    // The HUD that shows the clock is made once the battle has started, after this.
    co_await next_frame();
    // The first tick comes at once, then one each second: a setting of 3 gives 2, 1, 0. Without
    // the setting the count is 0 and no tick comes.
    for (int left = int(store.GetFloat("sv_time_game", 0)); left > 0; co_await wait(1s))
        sv.referee()->calculator_timer(--left);
}

routine replay_mngr::PlayReplay() {
    // A reference of its own keeps the actions alive across the waits, even if `room_data` is
    // dropped meanwhile.
    const auto recording = room_data;
    if (recording->actions.empty() || dont_act) {
        if (!dont_act)
            log_error(in, "No actions found in list_data_act.");
        played = true;
        co_return;
    }
    const double began = game_time();
    const date_time first = recording->actions[0].date_act;
    int counter = 0;
    for (const replay_action& action : recording->actions) {
        // Counted from the first command, so that rounding to whole steps does not add up. A command no later
        // than the one before it waits for the next step.
        if (action.timed) {
            // Say the first command was at 12:00:00, this one at 12:00:10, and playback began at
            // game time 50: it is due at 60. At 57 the wait is 3 seconds; at 61 the maximum makes
            // it 0. An action without a time skips this and follows the one before it directly.
            const std::chrono::duration<double> due = action.date_act - first;
            co_await wait(seconds(std::max(0., began + due.count() - game_time())));
        }
        // An action that does not read ends the playback where it stands.
        if (!action.fault.empty()) {
            played = true;
            co_return log_error(in, action.fault);
        }
        carry_out(action);
        log_info(in, fmt::format("[{}]Action Time: {}, Mode: {}, Data: {}", counter++, action.recorded_time,
                                 kind_name(action.data_mode), action.recorded));
        set_detailes_player();
    }
    played = true;
    log_error(in, "action end");
}

// The type of the data picks the handler; both kinds of transfer hold a `strct_money`, so there
// the mode decides. A disconnect is only logged, and an action that fits no branch changes
// nothing.
void replay_mngr::carry_out(const replay_action& action) {
    if (const auto* placement = std::get_if<buiding_strc>(&action.data)) {
        spawn_build_item(*placement);
    } else if (const auto* card = std::get_if<strct_card>(&action.data)) {
        set_data_card(*card);
    } else if (const auto* skin = std::get_if<strct_data_skin>(&action.data)) {
        sv.myplctrl()->set_data_skin(*skin);
    } else if (const auto* transfer = std::get_if<strct_money>(&action.data)) {
        if (action.data_mode == data_str_replay::money_ally) {
            log_info(in, "data transfer money ally:" + action.recorded_time);
            set_data_money_ally(*transfer);
        } else {
            log_info(in, "data transfer money:" + action.recorded_time);
            set_data_money(*transfer);
        }
    } else if (const auto* line = std::get_if<strct_chat_msg>(&action.data)) {
        on_chat_line(*line);
        log_info(in, "chat:" + action.recorded_time);
    } else if (action.data_mode == data_str_replay::disconnect) {
        log_info(in, "disconnect:" + action.recorded_time);
    }
}

// Unlike a placement in a match, nothing is judged: the match placed it. A construction still raises it.
void replay_mngr::spawn_build_item(const buiding_strc& placement) {
    // Booked before the placement is checked, so the cost counts even if the object is then
    // dropped.
    charge(placement.player_netid, placement.plcurrent_money, placement.cost);
    pl_controller& pl = *sv.myplctrl();
    const catalogue_entry* item = pl.items.build_item(placement.nm_country, placement.nm_item);
    // The id must be present and free, since later cards find their object by it.
    if (!item || !is_a_place(placement.pos) || placement.uniq_id.empty() ||
        pl.all_objs.find_obj_with_id(placement.uniq_id))
        return log_warning(in, "dropped a malformed placement of " + placement.player_netid);
    strct_obj_base& made = spawn(pl, *item, {placement.uniq_id, placement.player_netid, placement.team_tag},
                                 {placement.pos, placement.rot});
    made.self().name = placement.uniq_id + "-" + made.self().name + "-" + placement.player_netid;
}

// A card for a single object that is not there is dropped before `charge`, so it costs nothing. A
// group's card is passed on without looking for `uid_base`.
void replay_mngr::set_data_card(const strct_card& card) {
    pl_controller& pl = *sv.myplctrl();
    // A group's card goes to every unit of the group, as it went in the match.
    if (card.list_multi.empty() && !pl.all_objs.find_obj_with_id(card.uid_base))
        return log_info(in, "item is null" + to_json(card));
    pl.set_data_card(card);
    charge(card.owner, card.plcurrent_money, card.cost);
}

// Keeps two balances. The reported one is taken as the money before the cost and replaces the last
// report; the other runs on from the starting money. With 9000 counted, 9400 reported and a cost
// of 500, they become 8500 and 8900. A player who is not in the room is skipped.
void replay_mngr::charge(const std::string& netid, int reported_money, int cost) {
    const int slot = match.slot_of(netid);
    if (slot < 0)
        return;
    list_last_money_players[slot] = add_money(reported_money, -std::int64_t(cost));
    match.room.players[slot].money = add_money(match.room.players[slot].money, -std::int64_t(cost));
}

void replay_mngr::set_data_money(const strct_money& transfer) {
    move_money(transfer, false);
}

void replay_mngr::set_data_money_ally(const strct_money& transfer) {
    move_money(transfer, true);
}

// `ally` changes only the wording of the log. The amount is booked unless `get` is set without
// `hack`. Receiver and payer are matched separately, so if one is not in the room the other's
// balance still changes. The last reported balances stay as they are until the player's next
// charge.
void replay_mngr::move_money(const strct_money& transfer, bool ally) {
    // A spy only looks.
    if (transfer.get && !transfer.hack)
        return;
    const std::string amount = std::to_string(transfer.money);
    for (player_model& each : match.room.players) {
        if (each.netid == transfer.id_recive) {
            each.money = add_money(each.money, transfer.money);
            log_info(in, each.netid + " " + each.name +
                             (ally ? " recive ally money: " : " recive hack money: ") + amount);
        }
        if (each.netid == transfer.id_hacked) {
            each.money = add_money(each.money, -std::int64_t(transfer.money));
            log_info(in, each.netid + " " + each.name + (ally ? " transfor for ally money: " : " hacked: ") +
                             amount);
        }
    }
    set_detailes_player();
}

} // namespace vx
