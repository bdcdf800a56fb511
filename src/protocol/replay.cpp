/*
 * Writes a match and its actions to the text of a replay file and reads it back. Each action is
 * packed twice: its record becomes JSON text inside a str_data_replay, which becomes JSON text
 * inside the file's list. Reading undoes these layers in reverse. A fault in the file itself
 * throws a replay_error, while a fault in one action is noted in that action and the rest are
 * still read.
 */
#include "protocol/replay.h"

#include "protocol/json_fields.h"

#include <algorithm>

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
    // Each entry is the JSON text of one str_data_replay.
    std::vector<std::string> list_data_act;
};

struct str_data_replay {
    std::string date_act;
    int data_mode = 0;
    // The JSON text of the record, whose type data_mode decides.
    std::string data;
};

// One list serves both directions: write passes a const record and read a mutable one. The strings
// are the keys in the file, so changing one makes existing files lose that member on reading.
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

replay_error syntax_error(std::string_view text, const json_fields::json::parse_error& error) {
    const std::string_view read = text.substr(0, std::min<std::size_t>(error.byte, text.size()));
    const std::size_t line_start = read.rfind('\n');
    const int line = int(std::ranges::count(read, '\n')) + 1;
    const int column = int(line_start == std::string_view::npos ? read.size() : read.size() - line_start - 1);
    return {error.what(), line, column};
}

// The file holds JSON inside JSON; a syntax error tells where it is in the text that holds it.
template <class Record>
Record parse(std::string_view text, const char* name) {
    try {
        // Only syntax errors are converted here; a member of the wrong kind passes through as a
        // mismatch.
        return json_fields::parse<Record>(text, name);
    } catch (const json_fields::json::parse_error& error) {
        throw syntax_error(text, error);
    }
}

template <class Record>
std::string text_of(const Record& record) {
    return json_fields::dump(json_fields::write(record));
}

// Chosen over the template for an action that holds no record, so "data" is still valid JSON.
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
    const auto stored = parse<str_data_replay>(text, "list_data_act");
    replay_action action{.date_act = time_of(stored.date_act, "date_act"),
                         .data_mode = static_cast<data_str_replay>(stored.data_mode),
                         .recorded = stored.data,
                         .recorded_time = stored.date_act};
    // A mode outside the known range is read as a chat line, while action.data_mode keeps the
    // number from the file.
    const data_str_replay kind =
        action.data_mode < building || action.data_mode > money_ally ? chat : action.data_mode;

    if (kind == building)
        action.data = parse<buiding_strc>(stored.data, "data");
    else if (kind == card)
        action.data = parse<strct_card>(stored.data, "data");
    else if (kind == skin)
        action.data = parse<strct_data_skin>(stored.data, "data");
    else if (kind == money || kind == money_ally)
        action.data = parse<strct_money>(stored.data, "data");
    else if (kind == chat)
        action.data = parse<strct_chat_msg>(stored.data, "data");
    return action;
}

std::string fault_of(std::size_t index, const std::exception& error) {
    return "action " + std::to_string(index) + ": " + error.what();
}

// Keeps a place in the list for an unreadable action, so later ones keep their index. The date is
// tried again by itself: with a good date_act but broken data the action is still timed, and with
// a broken outer text it is not. Indexes in the message start at 0.
replay_action read_action_or_fault(const std::string& text, std::size_t index) {
    try {
        return read_action(text);
    } catch (const std::exception& error) {
        replay_action unread{.fault = fault_of(index, error), .timed = false};
        try {
            unread.date_act = time_of(parse<str_data_replay>(text, "list_data_act").date_act, "date_act");
            unread.timed = true;
        } catch (const std::exception&) {
        }
        return unread;
    }
}

} // namespace

std::string write_replay(const replay& match) {
    // The values follow the order in which the struct declares its members, so the two must change
    // together.
    strct_room_play_detailes file{match.room_id,
                                  format_date_time(match.start_time),
                                  format_date_time(match.end_time),
                                  match.winner_team,
                                  match.battle_mode,
                                  match.players};
    for (const replay_action& action : match.actions) {
        // Built from the decoded record; the recorded text of an action that was read from a file
        // is not used.
        const std::string data = std::visit([](const auto& record) { return text_of(record); }, action.data);
        file.list_data_act.push_back(text_of(str_data_replay{format_precise_date_time(action.date_act),
                                                             static_cast<int>(action.data_mode), data}));
    }
    return text_of(file);
}

replay read_replay(std::string_view text) {
    try {
        // The parsed tree is kept beside the struct because the struct cannot tell a missing
        // action list from an empty one.
        const auto whole = [&] {
            try {
                return json_fields::json::parse(text);
            } catch (const json_fields::json::parse_error& error) {
                throw syntax_error(text, error);
            }
        }();
        strct_room_play_detailes file;
        json_fields::read(whole, file, replay_file_name);
        // A missing "all_players" leaves the list empty, so it is refused here too.
        if (file.all_players.empty() || file.all_players.size() > 4)
            throw replay_error("\"all_players\" must hold one to four players");
        if (file.battle_mode < 0 || file.battle_mode >= battle_mode_count)
            throw replay_error("\"battle_mode\" is not a map kind");

        const date_time start = time_of(file.startTime, "startTime");
        // The start time is required, but a missing or unreadable end time falls back to it.
        replay match{file.RoomId,
                     start,
                     parse_date_time(file.endTime).value_or(start),
                     file.WinnerTeam,
                     file.battle_mode,
                     std::move(file.all_players)};
        const auto list = whole.find("list_data_act");
        // An empty list counts as present; null counts as absent.
        match.has_action_list = list != whole.end() && !list->is_null();
        for (const std::string& action : file.list_data_act)
            match.actions.push_back(read_action_or_fault(action, match.actions.size()));
        // The handlers below are tried in order: replay_error comes first to keep its line and
        // column, and the library's exceptions need their own handler because they do not derive
        // from runtime_error.
        return match;
    } catch (const replay_error& error) {
        throw replay_error(error.what(), error.line, error.column);
    } catch (const json_fields::json::exception& error) {
        throw replay_error(error.what());
    } catch (const std::runtime_error& error) {
        throw replay_error(error.what());
    }
}

// Returns an empty text when the outer JSON parses; the texts nested inside it and the kinds of
// its members are not examined.
std::string json_syntax_fault(std::string_view text) {
    try {
        const auto whole = json_fields::json::parse(text);
        return "";
    } catch (const json_fields::json::parse_error& error) {
        return error.what();
    }
}

} // namespace vx
