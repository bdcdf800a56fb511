#include "match/replay/replay_mngr.h"

#include <algorithm>
#include <fstream>

#include <fmt/core.h>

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

constexpr const char* kind_names[] = {
    "building",    "card",       "skin",      "money", "sticker",    "explode_obj", "explode_airplane",
    "disable_obj", "disconnect", "reconnect", "left",  "money_ally", "chat"};

std::string data_of(const replay_action& action) {
    return std::visit(
        [](const auto& record) -> std::string {
            if constexpr (std::is_same_v<std::decay_t<decltype(record)>, std::monostate>)
                return "";
            else
                return to_json(record);
        },
        action.data);
}

int add_money(int money, std::int64_t amount) {
    return int(std::clamp<std::int64_t>(money + amount, INT32_MIN, INT32_MAX));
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
        if (std::exchange(room_data, nullptr))
            in.time_scale = 1;
    });
}

replay replay_mngr::LoadDataFromFile(std::filesystem::path file_path) const {
    std::error_code error;
    if (std::filesystem::is_directory(file_path, error))
        file_path /= replay_file_name;
    const auto size = std::filesystem::file_size(file_path, error);
    std::ifstream file(file_path, std::ios::binary);
    if (error || !file)
        throw replay_error("فایل یافت نشد: " + file_path.string());

    try {
        if (size > max_file_size)
            throw replay_error("it is too large");
        replay loaded = read_replay(std::string(std::istreambuf_iterator<char>(file), {}));
        if (!sv.room.is_sound(
                {.max_player = 4, .battle_mode = loaded.battle_mode, .players = loaded.players}))
            throw replay_error("it names a map or a faction that does not exist");
        return loaded;
    } catch (const replay_error& fault) {
        throw replay_error(fmt::format("{} cannot be played: {}", file_path.string(), fault.what()));
    }
}

void replay_mngr::start(const std::filesystem::path& file_path) {
    room_data = std::make_shared<replay>(LoadDataFromFile(file_path));
    played = false;
    const auto& players = room_data->players;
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
    list_last_money_players.assign(players.size(), starting_money);
    sv.room.roomid = room_data->room_id;
    sv.setup.load_full_offline();
}

void replay_mngr::fast_mode() {
    in.time_scale = is_fast() ? 1 : 3;
}

bool replay_mngr::is_fast() const {
    return in.time_scale != 1;
}

std::vector<std::string> replay_mngr::player_detailes() const {
    std::vector<std::string> lines;
    for (std::size_t i = 0; room_data && i < match.room.players.size(); ++i)
        lines.push_back(fmt::format("{}:{} last money:{}", match.room.players[i].name,
                                    match.room.players[i].money, list_last_money_players[i]));
    return lines;
}

routine replay_mngr::timer_round_offline() {
    for (int left = int(store.GetFloat("sv_time_game", 0)); left > 0 && !match.game_end; co_await wait(1s))
        sv.referee()->calculator_timer(--left);
}

routine replay_mngr::PlayReplay() {
    const auto recording = room_data;
    const double began = game_time();
    int counter = 0;
    for (const replay_action& action : recording->actions) {
        // Counted from the start, so that rounding to whole steps does not add up.
        const std::chrono::duration<double> due = action.date_act - recording->actions[0].date_act;
        co_await wait(seconds(std::max(0., began + due.count() - game_time())));
        if (match.game_end)
            break;
        carry_out(action);
        log_info(in, fmt::format("[{}]Action Time: {}, Mode: {}, Data: {}", counter++,
                                 format_date_time(action.date_act), kind_names[int(action.data_mode)],
                                 data_of(action)));
    }
    played = true;
    log_info(in, recording->actions.empty() ? "No actions found in list_data_act." : "action end");
}

void replay_mngr::carry_out(const replay_action& action) {
    pl_controller& pl = *sv.myplctrl();
    if (const auto* placement = std::get_if<buiding_strc>(&action.data)) {
        charge(placement->player_netid, placement->plcurrent_money, placement->cost);
        pl.spawn_build_item(*placement);
    } else if (const auto* card = std::get_if<strct_card>(&action.data)) {
        if (card->list_multi.empty() && !pl.all_objs.find_obj_with_id(card->uid_base))
            return log_info(in, "item is null" + to_json(*card));
        charge(card->owner, card->plcurrent_money, card->cost);
        pl.set_data_card(*card);
    } else if (const auto* skin = std::get_if<strct_data_skin>(&action.data)) {
        pl.set_data_skin(*skin);
    } else if (const auto* transfer = std::get_if<strct_money>(&action.data)) {
        const bool ally = action.data_mode == data_str_replay::money_ally;
        log_info(in, (ally ? "data transfer money ally:" : "data transfer money:") +
                         format_date_time(action.date_act));
        set_data_money(*transfer, ally);
    } else if (const auto* line = std::get_if<strct_chat_msg>(&action.data)) {
        on_chat_line(*line);
        log_info(in, "chat:" + format_date_time(action.date_act));
    } else if (action.data_mode == data_str_replay::disconnect) {
        log_info(in, "disconnect:" + format_date_time(action.date_act));
    }
}

void replay_mngr::charge(const std::string& netid, int reported_money, int cost) {
    const int slot = match.slot_of(netid);
    if (slot < 0)
        return;
    list_last_money_players[slot] = add_money(reported_money, -std::int64_t(cost));
    match.room.players[slot].money = add_money(match.room.players[slot].money, -std::int64_t(cost));
}

void replay_mngr::set_data_money(const strct_money& transfer, bool ally) {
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
}

} // namespace vx
