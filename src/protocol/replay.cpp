#include "protocol/replay.h"

#include "protocol/json_fields.h"

namespace vx {
namespace {

// The file holds JSON inside JSON: each action is a text, and so is the record inside it.
struct strct_room_play_detailes {
    std::string RoomId;
    std::string startTime;
    std::string endTime;
    std::string WinnerTeam;
    int battle_mode = 0;
    std::vector<player_model> all_players;
    std::vector<std::string> list_data_act;
};

struct str_data_replay {
    std::string date_act;
    int data_mode = 0;
    std::string data;
};

void fields(like<strct_room_play_detailes> auto& r, auto&& field) {
    field("RoomId", r.RoomId);
    field("startTime", r.startTime);
    field("endTime", r.endTime);
    field("WinnerTeam", r.WinnerTeam);
    field("battle_mode", r.battle_mode);
    field("all_players", r.all_players);
    field("list_data_act", r.list_data_act);
}

void fields(like<str_data_replay> auto& r, auto&& field) {
    field("date_act", r.date_act);
    field("data_mode", r.data_mode);
    field("data", r.data);
}

template <class Record>
std::string text_of(const Record& record) {
    return json_fields::dump(json_fields::write(record));
}

std::string text_of(std::monostate) {
    return "{}";
}

date_time time_of(const std::string& text, const std::string& name) {
    const std::optional<date_time> time = parse_date_time(text);
    if (!time)
        throw replay_error("\"" + name + "\" is not a date and time");
    return *time;
}

replay_action read_action(const std::string& text) {
    using enum data_str_replay;
    using json_fields::parse;
    const auto stored = parse<str_data_replay>(text, "list_data_act");
    replay_action action{time_of(stored.date_act, "date_act"),
                         static_cast<data_str_replay>(stored.data_mode)};
    if (action.data_mode < building || action.data_mode > chat)
        action.data_mode = chat;

    if (action.data_mode == building)
        action.data = parse<buiding_strc>(stored.data, "data");
    else if (action.data_mode == card)
        action.data = parse<strct_card>(stored.data, "data");
    else if (action.data_mode == skin)
        action.data = parse<strct_data_skin>(stored.data, "data");
    else if (action.data_mode == money || action.data_mode == money_ally)
        action.data = parse<strct_money>(stored.data, "data");
    else if (action.data_mode == chat)
        action.data = parse<strct_chat_msg>(stored.data, "data");
    return action;
}

} // namespace

std::string write_replay(const replay& match) {
    strct_room_play_detailes file{match.room_id,
                                  format_date_time(match.start_time),
                                  format_date_time(match.end_time),
                                  match.winner_team,
                                  match.battle_mode,
                                  match.players};
    for (const replay_action& action : match.actions) {
        const std::string data = std::visit([](const auto& record) { return text_of(record); }, action.data);
        file.list_data_act.push_back(text_of(str_data_replay{format_precise_date_time(action.date_act),
                                                             static_cast<int>(action.data_mode), data}));
    }
    return text_of(file);
}

replay read_replay(std::string_view text) {
    std::string place;
    try {
        auto file = json_fields::parse<strct_room_play_detailes>(text, replay_file_name);
        if (file.all_players.empty() || file.all_players.size() > 4)
            throw replay_error("\"all_players\" must hold one to four players");
        if (file.battle_mode < 0 || file.battle_mode >= battle_mode_count)
            throw replay_error("\"battle_mode\" is not a map kind");

        const date_time start = time_of(file.startTime, "startTime");
        replay match{file.RoomId,
                     start,
                     parse_date_time(file.endTime).value_or(start),
                     file.WinnerTeam,
                     file.battle_mode,
                     std::move(file.all_players)};
        for (const std::string& action : file.list_data_act) {
            place = "action " + std::to_string(match.actions.size()) + ": ";
            match.actions.push_back(read_action(action));
        }
        return match;
    } catch (const json_fields::json::exception& error) {
        throw replay_error(place + error.what());
    } catch (const std::runtime_error& error) {
        throw replay_error(place + error.what());
    }
}

} // namespace vx
