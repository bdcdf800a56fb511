// Tells the back end of rated matches: the start, one result for it, and the video bonus. Reports leave in
// order, are repeated until answered, and wait in the store, so closing the game loses none.
#pragma once

#include "online/back_end.h"

namespace vx {

struct get_data_result;

struct match_result_report {
    int nm_country = 0;
    int earnxp = 0;
    int remain_time = 0;
    int playtime = 0;
    int withoutloose_building = 0; // 1 when a building was lost
    int nm_explode_builidng_country = 0;
    int nm_shoot_missile = 0;
};

enum class report_kind { start, win, loss, unscored, bonus };
enum class report_status {
    sending,
    failed, // no answer; it will be sent again
    accepted,
    refused,
};

class match_reports : public web_client {
public:
    // Goes on with the reports that the last run left.
    explicit match_reports(back_end& host);

    void start_game();
    // Only the first of these after a start counts; without a start they do nothing.
    void act_win(const match_result_report& result);
    void act_loose(const match_result_report& result);
    // The loss of a player who left or was cut off.
    void act_exit();
    // The match did not take place, and books nothing.
    void act_unscored();

    // Once, after a result.
    void addxp(int xp);

    // A result or bonus of this run has no answer yet.
    bool must_set_data_match() const { return awaited > 0; }
    // For the HUD's send-status indicator: raised for wins, losses and bonuses.
    event<report_kind, report_status> on_status;
    // A result from an earlier run, or for an abandoned match, was booked: the downloaded record is out of
    // date.
    event<> on_late_result;

    // The menu has been reached, so a match that is still without a result was abandoned.
    void forget_running_match() { running_match.clear(); }
    // Books a loss when the record holds a match that nobody is going to report.
    void settle_abandoned_match(const get_data_result& record);

private:
    void finish(report_kind kind, const match_result_report& result);
    match_result_report exit_result() const;
    http_fields fields_of(const match_result_report& result) const;
    void enqueue(report_kind kind, const std::string& match, const http_fields& fields);
    json_value queue() const;
    void remove_from_queue(const json_value& report);
    routine deliver();

    std::string running_match, finished_match, abandoned_match;
    int awaited = 0;
    routine_slot delivering;
};

} // namespace vx
