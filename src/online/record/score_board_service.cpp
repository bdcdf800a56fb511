/*
 * Downloads the player's place, the table of best players and the season place, and keeps each
 * until a newer one arrives. get_score_board starts a chain: the place is asked for first, and the
 * table follows only if that place is a valid number. The connecting message stays up through both
 * steps, until the table closes it or an error text is shown. The season place is a separate
 * request that reports nothing on failure.
 */
#include "online/record/score_board_service.h"

namespace vx {
namespace {

strct_pl_scoreboard row_of(const json_value& row) {
    return {row["displayname"].text(), row["xp"].integer(), row["wincount"].integer(),
            row["loosecount"].integer()};
}

} // namespace

// Unlike the download below, which expects a bare list, this expects an object with the rows under
// "scoreboard_data".
strct_all_data_score_board score_board_service::CreatedatascoreboardFromJSON(std::string_view json) {
    const auto record = json_value::parse(json);
    if (!record || !record->is_object())
        throw std::invalid_argument("not a score board record");
    strct_all_data_score_board board;
    for (const json_value& row : (*record)["scoreboard_data"].items())
        board.scoreboard_data.push_back(row_of(row));
    return board;
}

void score_board_service::get_score_board() {
    run(get_myrank());
}

void score_board_service::get_myrank_s1() {
    run(get_myrank_s1_enum());
}

routine score_board_service::get_myrank() {
    show(online_text::connecting);
    const auto request = host.own_operation(web_operation::rank);
    const http_reply reply = co_await host.send(request);
    if (!reply.ok()) {
        host.log("خطا در دریافت رتبه بازیکن: " + reply.error);
        show(online_text::no_access);
    } else if (const auto place = parse_integer(reply.body)) {
        player_rank = *place;
        co_await get_data_scoreboard();
    } else {
        host.log("پاسخ نامعتبر برای رتبه دریافت شد: " + reply.body);
        show("خطا در دریافت رتبه");
    }
}

routine score_board_service::get_data_scoreboard() {
    const auto request = host.operation(web_operation::score_board);
    const http_reply reply = co_await host.send(request);
    // Parsed before the reply is checked, but a failed request is still reported first, whatever
    // its body holds.
    const auto rows = json_value::parse(reply.body);
    if (!reply.ok()) {
        host.log("خطای دریافت اطلاعات جدول امتیازات: " + reply.error);
        show(online_text::no_access);
    } else if (!rows) {
        host.log("فرمت JSON جدول امتیازات نامعتبر است.");
        show("خطای دریافت اطلاعات جدول امتیازات");
    } else if (!rows->is_array()) {
        host.log("خطا در تجزیه JSON جدول امتیازات: not a list");
        show("خطای پردازش اطلاعات جدول امتیازات");
    } else {
        // The old rows are dropped only now that a list has arrived, so a failed download leaves
        // the last table in place.
        scoreboard_data.clear();
        for (const json_value& row : rows->items())
            scoreboard_data.push_back(row_of(row));
        // Listeners find the new rows and player_rank already set, as the place was stored before
        // this request began.
        on_score_board();
        host.on_close_message();
    }
}

routine score_board_service::get_myrank_s1_enum() {
    const auto request = host.own_operation(web_operation::season_rank);
    const http_reply reply = co_await host.send(request);
    // A failed or unreadable reply keeps the earlier season place and raises no event.
    if (const auto place = parse_integer(reply.body); place && reply.ok()) {
        player_rank_s1 = *place;
        on_season_rank();
    }
}

} // namespace vx
