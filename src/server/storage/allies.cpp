/*
 * Stores each alliance as two mirrored rows, one for each side, so a list or a check reads only
 * rows whose `uid` is the asker's. A request is a single row from sender to receiver, which
 * accept_ally_request turns into the pair. Whatever makes or ends an alliance must treat both rows
 * in one transaction, or the two sides would disagree.
 */
#include "server/storage/allies.h"

namespace vx::storage {

std::vector<acquaintance> allies_of(transaction& t, int uid) {
    return t.records<acquaintance, int, std::string, std::string, int, timestamp>(
        "select a.uid, username, displayname, xp, since from allies join accounts a on a.uid = ally "
        "where allies.uid = ? order by since, a.uid",
        uid);
}

std::vector<acquaintance> ally_requests_to(transaction& t, int uid) {
    return t.records<acquaintance, int, std::string, std::string, int, timestamp>(
        "select uid, username, displayname, xp, sent_at from ally_requests join accounts on uid = sender "
        "where receiver = ? order by sent_at, uid",
        uid);
}

bool are_allies(transaction& t, int uid, int other) {
    return t.exists("select 1 from allies where uid = ? and ally = ?", uid, other);
}

bool add_ally_request(transaction& t, int sender, int receiver, timestamp now) {
    return t.execute("insert into ally_requests values (?, ?, ?) on conflict do nothing", receiver, sender,
                     now) > 0;
}

bool remove_ally_request(transaction& t, int sender, int receiver) {
    return t.execute("delete from ally_requests where receiver = ? and sender = ?", receiver, sender) > 0;
}

bool remove_alliance(transaction& t, int uid, int other) {
    return t.execute("delete from allies where (uid = ? and ally = ?) or (uid = ? and ally = ?)", uid, other,
                     other, uid) > 0;
}

acceptance accept_ally_request(transaction& t, int sender, int receiver, timestamp now) {
    if (!t.exists("select 1 from ally_requests where receiver = ? and sender = ?", receiver, sender))
        return acceptance::no_request;
    // With a limit of 20, a side with 19 allies may still gain one and a side with 20 may not. A
    // refusal here leaves the request in place.
    if (allies_of(t, sender).size() >= max_allies || allies_of(t, receiver).size() >= max_allies)
        return acceptance::list_full;
    // The second pass also drops a request that the receiver had sent the other way, which would
    // otherwise outlive the alliance.
    for (const auto& [one, other] : {std::pair(sender, receiver), std::pair(receiver, sender)}) {
        remove_ally_request(t, one, other);
        t.execute("insert into allies values (?, ?, ?) on conflict do nothing", one, other, now);
    }
    return acceptance::allied;
}

} // namespace vx::storage
