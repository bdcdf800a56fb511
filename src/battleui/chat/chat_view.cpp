/*
 * Keeps the lines in `held` from the newest time to the oldest, each with its row on screen and
 * its number of arrival. receive drops a line that is already held and passes the others to
 * insert, which makes room, finds the place and puts the rows in the same order. Rows from
 * append_row stay outside `held`, so they are neither compared nor evicted.
 */
#include "battleui/chat/chat_view.h"

#include <algorithm>

#include <fmt/core.h>

#include "battleui/chat/chat_time.h"
#include "engine/log.h"

namespace vx {

bool chat_view::receive(const strct_chat_msg& line) {
    const bool known = std::ranges::any_of(held, [&](const entry& each) {
        return each.line.MsgTime == line.MsgTime && each.line.MsgText == line.MsgText;
    });
    if (!known)
        insert(line);
    return !known;
}

void chat_view::insert(const strct_chat_msg& line) {
    // Makes room first, so the list does not grow past its capacity. The last entry has the oldest
    // time, which need not be the first to have arrived.
    if (held.size() == capacity) {
        const auto oldest = evicts_first_arrival ? std::ranges::min_element(held, {}, &entry::arrival)
                                                 : std::prev(held.end());
        oldest->row->destroy();
        held.erase(oldest);
    }
    // A time that cannot be read comes before any other; lines of one time keep the order they came in.
    const date_time today = std::chrono::floor<date_time::duration>(std::chrono::system_clock::now());
    const date_time time = ParseDateTime(line.MsgTime, today);
    // Stops at the first older line: 12:04 goes between 12:05 and 12:03.
    const auto place = std::ranges::find_if(held, [&](const entry& each) {
        const date_time other = ParseDateTime(each.line.MsgTime, today);
        if (logs_unreadable_times && (time == date_time::min() || other == date_time::min()))
            log_info(world(),
                     fmt::format("Invalid date format: '{}' or '{}'", line.MsgTime, each.line.MsgTime));
        return other < time;
    });
    held.insert(place, {line, &make_row(*this, line), arrivals++});
    // A new row is made after the others, so all are brought forward in turn to follow the order
    // of `held`.
    for (const entry& each : held)
        each.row->bring_to_front();
}

void chat_view::append_row(const strct_chat_msg& line) {
    make_row(*this, line).bring_to_front();
}

void chat_view::clear() {
    // The entries point to rows that the next call removes, so they go first.
    held.clear();
    scroll::clear();
}

} // namespace vx
