/*
 * Writes match reports to a queue in the store and sends them one by one from a single delivery
 * routine, which removes a report once it is answered. A match id ties a start to its result and
 * bonus, and moves from `running_match` to `finished_match` when the result is booked. Comparing
 * that id with a report's tells whether the player is watching for the answer or it belongs to an
 * earlier match. `awaited` counts the results and bonuses of this run that are still unanswered.
 */
#include "online/record/match_reports.h"

#include <algorithm>
#include <random>

#include <fmt/format.h>

#include "core/safe_calculator.h"
#include "engine/device/device_info.h"
#include "online/record/get_data_result.h"

namespace vx {
namespace {

// By report kind.
constexpr const char* operations[] = {web_operation::match_start, web_operation::match_won,
                                      web_operation::match_lost, web_operation::match_unscored,
                                      web_operation::bonus_experience};

// Not from the world's random sources, which repeat from run to run.
std::string new_match_id() {
    // Each draw is padded to at least eight hexadecimal digits, so 0x1f becomes "0000001f" and
    // short draws do not shorten the id.
    std::random_device entropy;
    return fmt::format("{:08x}{:08x}", entropy(), entropy());
}

bool is_shown(report_kind kind) {
    return kind != report_kind::start && kind != report_kind::unscored;
}

} // namespace

match_reports::match_reports(back_end& host) : web_client(host) {
    delivering.restart(deliver());
}

void match_reports::start_game() {
    running_match = new_match_id();
    enqueue(report_kind::start, running_match, {{"usernameplayer", host.account_id()}});
}

void match_reports::act_win(const match_result_report& result) {
    finish(report_kind::win, result);
}

void match_reports::act_loose(const match_result_report& result) {
    finish(report_kind::loss, result);
}

void match_reports::act_exit() {
    finish(report_kind::loss, exit_result());
}

// Clears the running match, so a result that comes later for it does nothing.
void match_reports::act_unscored() {
    if (!running_match.empty())
        enqueue(report_kind::unscored, std::exchange(running_match, ""),
                {{"usernameplayer", host.account_id()}});
}

// The bonus goes out under the id of the match finished last; before the first result of this run
// there is none, and the call is dropped.
void match_reports::addxp(int xp) {
    if (finished_match.empty())
        return;
    ++awaited;
    enqueue(report_kind::bonus, finished_match,
            {{"usernameplayer", host.account_id()}, {"xp", std::to_string(xp)}});
}

void match_reports::finish(report_kind kind, const match_result_report& result) {
    if (running_match.empty())
        return;
    // Emptying `running_match` is what makes the first result final. The count goes up before
    // `enqueue`, which raises the status and may start the delivery that counts it down.
    finished_match = std::exchange(running_match, "");
    ++awaited;
    enqueue(kind, finished_match, fields_of(result));
}

// Three ids are passed over: the match being played, the one finished last, and the one already
// settled here. The last matters because a booked loss raises `on_late_result`, which downloads
// the record again; if that still showed the match as open, a second loss would be booked.
void match_reports::settle_abandoned_match(const get_data_result& record) {
    const std::string& match = record.match_id;
    if (record.noendgame != 1 || match == running_match || match == finished_match ||
        match == abandoned_match)
        return;
    const json_value waiting = queue();
    // A result left in the queue by an earlier run will still end the match. A waiting start ends
    // nothing and does not count.
    const auto ends_it = [&](const json_value& report) {
        return report["match"].text() == match && report_kind(report["kind"].integer()) != report_kind::start;
    };
    if (std::ranges::any_of(waiting.items(), ends_it))
        return;
    abandoned_match = match;
    enqueue(report_kind::loss, match, fields_of(exit_result()));
}

// Only the experience is known for an exit. It is cut to a whole number, 12.9 to 12, and the other
// values stay 0.
match_result_report match_reports::exit_result() const {
    return {.earnxp = int(store.GetFloat("total_xp_exit", 0))};
}

http_fields match_reports::fields_of(const match_result_report& result) const {
    using std::to_string;
    return {{"system", host.device.device_id},
            {"phone_model", host.phone_model()},
            {"usernameplayer", host.account_id()},
            {"nm_country", to_string(result.nm_country)},
            {"xp", to_string(result.earnxp)},
            {"remain_time", to_string(result.remain_time)},
            {"play_time", to_string(result.playtime)},
            {"withoutloose_building", to_string(result.withoutloose_building)},
            {"nm_explode_builidng_country", to_string(result.nm_explode_builidng_country)},
            {"nm_shoot_missile", to_string(result.nm_shoot_missile)}};
}

// Text that does not parse counts as an empty queue.
json_value match_reports::queue() const {
    return json_value::parse(store.GetString("match_reports", "")).value_or(json_value::array());
}

// The fields are stored as they are now, so a report sent in a later run still names the account
// and values it was made with. It is stored before delivery is started; a delivery already running
// finds it when it next reads the queue.
void match_reports::enqueue(report_kind kind, const std::string& match, const http_fields& fields) {
    json_value kept = json_value::object();
    for (const auto& [name, value] : fields)
        kept.set(name, value);
    const json_value report = json_value::object({{"kind", int(kind)}, {"match", match}, {"fields", kept}});
    store.set_chksum("match_reports", queue().push(report).dump());

    if (is_shown(kind) && match == finished_match)
        on_status(kind, report_status::sending);
    if (!delivering.running())
        delivering.restart(deliver());
}

// Takes off the front report only if it is still the one that was answered, compared by its whole
// text.
void match_reports::remove_from_queue(const json_value& answered) {
    const json_value waiting = queue();
    // A change of account may have emptied the queue meanwhile.
    if (waiting.items().empty() || waiting.items().front().dump() != answered.dump())
        return;
    json_value rest = json_value::array();
    for (std::size_t i = 1; i < waiting.items().size(); ++i)
        rest.push(waiting.items()[i]);
    store.set_chksum("match_reports", rest.dump());
}

// The queue is read afresh for each round and only its front is sent, so a report without an
// answer holds back those behind it and the order is kept.
routine match_reports::deliver() {
    for (json_value waiting = queue(); !waiting.items().empty(); waiting = queue()) {
        const json_value report = waiting.items().front();
        // The kind comes from stored text and indexes `operations`, so it is forced into the
        // table: 9 becomes 4, the bonus, and -1 becomes 0, the start.
        const auto kind = report_kind(std::clamp(report["kind"].integer(), 0, int(report_kind::bonus)));
        http_fields fields;
        for (const auto& [name, value] : report["fields"].members())
            fields.emplace_back(name, value.text());
        http_request request = host.operation(operations[int(kind)], fields);
        request.headers.emplace_back(web_header::match_id, report["match"].text());

        const http_reply reply = co_await host.send(request);
        if (!reply.ok()) {
            // Also when it is an earlier report that holds up the one which the player is watching.
            const auto show_failed = [this] {
                if (must_set_data_match())
                    on_status(
                        report_kind(queue().items().empty() ? 0 : queue().items().back()["kind"].integer()),
                        report_status::failed);
            };
            // Experience turns the status red before its wait; the other reports wait first.
            if (kind == report_kind::bonus) {
                show_failed();
                co_await wait_real(3s);
            } else {
                co_await wait_real(1s);
                show_failed();
            }
            // The report is still at the front of the queue, so the next round sends it again.
            continue;
        }

        // Any answer removes the report, even a refusal; only a failed request is repeated.
        remove_from_queue(report);
        // A bonus counts as accepted whatever the answer says; the other kinds need exactly
        // "updated".
        const bool accepted = kind == report_kind::bonus || reply.body == "updated";
        if (is_shown(kind) && report["match"].text() == finished_match) {
            --awaited;
            on_status(kind, accepted ? report_status::accepted : report_status::refused);
        } else if (is_shown(kind) && accepted) {
            on_late_result();
        }
    }
    // Corrects counts that no answer took back. If match B finishes while A's result waits,
    // `awaited` is 2; A's answer no longer matches `finished_match` and leaves it at 2, B's brings
    // it to 1, and the empty queue makes it 0.
    awaited = 0;
}

} // namespace vx
