// The player record: its download, its stocks and its crates.
#include "server/storage/belongings.h"
#include "server/web/operations.h"

#include <algorithm>

namespace vx::web {
namespace {

// Sent counts are clamped to the range from 0 to this, so an upload of 150000 is read as 99999 and
// one of -5 as 0.
constexpr int max_stock = 99999;

// A counter that was never stored takes the fallback, which is 0 for statistics and the rule's
// starting amount for stocks. A stored 0 counts as found, so a stock that was used up does not
// jump back to its starting amount.
int counter_or(const storage::counters& counters, const std::string& name, int fallback) {
    const auto found = counters.find(name);
    return found == counters.end() ? fallback : found->second;
}

// Names are a family followed by a faction number counted from 0, so family "x" gives "x0", then
// "x1". The player record and the cloud save both take their statistics from here, which keeps
// their names and order alike.
std::vector<std::pair<std::string, int>> statistics_in(const storage::counters& counters) {
    std::vector<std::pair<std::string, int>> values;
    for (const std::string_view family : statistic::all)
        for (int faction = 0; faction < statistic::factions; ++faction) {
            const std::string name = std::string(family) + std::to_string(faction);
            values.emplace_back(name, counter_or(counters, name, 0));
        }
    return values;
}

// A request without a slot is looked up as slot 0. When nothing matches, the result has the status
// none, which is neither closed nor opening, so start_crate and open_crate refuse it without a
// separate test.
storage::crate crate_in(const std::vector<storage::crate>& crates, std::optional<int> slot) {
    const auto found = std::ranges::find(crates, slot.value_or(0), &storage::crate::slot);
    return found == crates.end() ? storage::crate{.status = crate_status::none} : *found;
}

} // namespace

// Grants are stored under this name and later matched by it as plain text, so claim_item and
// granted_rise must both build it here. The prefix keeps a stock with the key "3" apart from crate
// list 3.
std::string stock_pool(std::string_view key) {
    return "stock " + std::string(key);
}

std::string crate_pool(int list) {
    return "crate " + std::to_string(list);
}

reply check_player(operation_call& call) {
    // An empty optional compares as less than any number, so a missing field fails the first test
    // and the saved faction stays. The upper bound keeps the value within the factions for which
    // statistics exist.
    if (const auto faction = call.asked.integer("nm_country"); faction >= 0 && faction < statistic::factions)
        call.player.nm_country = *faction;
    call.player.last_online = call.at.now();
    storage::save_account(call.t, call.player);
    return word("load_data");
}

reply player_record(operation_call& call) {
    const account& player = call.player;
    // A device ban outranks the account's own: it supplies the reason shown, and it sets "ban"
    // below even when the account itself is not banned.
    const std::string ban_reason = call.device_banned ? banned_device_reason : player.ban_reason;
    json_value record = json_value::object({{"uid", player.uid},
                                            {"username", player.username},
                                            {"user_email", player.email},
                                            {"user_phone", player.phone},
                                            {"invite_code", player.invite_code},
                                            {"clan_code", player.clan_uid},
                                            {"displayname", player.displayname},
                                            {"xp", player.xp},
                                            {"xp_s1", player.season_xp},
                                            {"wincount", player.wincount},
                                            {"loosecount", player.loosecount},
                                            {"playcount", player.wincount + player.loosecount},
                                            {"nm_country", player.nm_country},
                                            {"playtime", player.playtime},
                                            {"noendgame", int{player.match == storage::match_state::running}},
                                            {"match_id", player.match_id},
                                            {"ban", int{player.ban || call.device_banned}},
                                            {"chat_ban", int{player.chat_ban}},
                                            {"voice_ban", int{player.voice_ban}},
                                            {"ban_reason", ban_reason}});

    const auto counters = storage::counters_of(call.t, player.uid);
    for (const auto& [name, value] : statistics_in(counters))
        record.set(name, value);
    // The fallback must stay the same as in upload_stocks. A new player is shown the starting
    // amount, and the game's first upload is measured against that same number.
    for (const stock_rule& stock : call.at.game.stocks)
        record.set(stock.key, counter_or(counters, stock.key, stock.starting));

    const auto crates = storage::crates_of(call.t, player.uid);
    // Slots are numbered from 1 in the field names, and an empty slot still gets its four fields,
    // with the status none.
    for (int slot = 1; slot <= crate_slots; ++slot) {
        const storage::crate crate = crate_in(crates, slot);
        const std::string number = std::to_string(slot);
        record.set("boxstatus" + number, static_cast<int>(crate.status));
        record.set("boxsize" + number, crate.size);
        // A time of zero means that none is set and goes out as empty text, not as a date.
        record.set("boxcrttime" + number, crate.created_at ? date_text(crate.created_at) : "");
        record.set("boxopentime" + number, crate.opens_at ? date_text(crate.opens_at) : "");
    }
    return json(record);
}

reply cloud_restore(operation_call& call) {
    const account& player = call.player;
    // Without a finished win or loss there is nothing to restore, whatever the xp.
    if (player.wincount + player.loosecount == 0)
        return word("no save");
    // The save is one flat line of names and values parted by asterisks, such as
    // "xp*500*wincount*3*loosecount*2", followed by the statistics in the same form.
    std::string pieces = "xp*" + std::to_string(player.xp) + "*wincount*" + std::to_string(player.wincount) +
                         "*loosecount*" + std::to_string(player.loosecount);
    for (const auto& [name, value] : statistics_in(storage::counters_of(call.t, player.uid)))
        pieces += '*' + name + '*' + std::to_string(value);
    return word(pieces);
}

namespace {

// Takes a rise of one stock out of what was granted: first a reward of that very stock, then items of its
// crate list, the largest first. Gives how much of the rise the grants cover.
int granted_rise(std::vector<storage::stock_grant>& grants, const stock_rule& stock, int rise) {
    const std::string own_pool = stock_pool(stock.key);
    // A negative list number means that no crate list holds this stock. The name is then empty,
    // and the emptiness test below keeps it from matching a grant.
    const std::string list_pool = stock.crate_list < 0 ? "" : crate_pool(stock.crate_list);
    const auto most = [&](const storage::stock_grant& grant) {
        return stock.ground ? grant.most_ground : grant.most;
    };
    // These point into the caller's vector, so that using up an item changes the caller's grants.
    // The vector must not grow or shrink while they are in use.
    std::vector<storage::stock_grant*> usable;
    for (storage::stock_grant& grant : grants)
        if (grant.items > 0 && (grant.pool == own_pool || (!list_pool.empty() && grant.pool == list_pool)))
            usable.push_back(&grant);
    // False sorts before true, so the stock's own pool comes first; the negated amount then puts
    // larger grants ahead of smaller ones.
    std::ranges::stable_sort(usable, [&](const auto* a, const auto* b) {
        return std::pair(a->pool != own_pool, -most(*a)) < std::pair(b->pool != own_pool, -most(*b));
    });
    // The items of one grant are distinct stocks, so a stock takes one of each at most.
    int covered = 0;
    // With a rise of 50, an own grant of 30 and crate grants of 15 and 10, the steps cover 30, 45
    // and 50. Each grant loses a whole item, even the last, of which only 5 was needed.
    for (storage::stock_grant* grant : usable) {
        if (covered == rise)
            break;
        covered += std::min(rise - covered, most(*grant));
        --grant->items;
    }
    return covered;
}

} // namespace

// The game sends its own counts. They fall by what was used, but rise only as far as what the back end gave.
reply upload_stocks(operation_call& call) {
    const int uid = call.player.uid;
    const auto counters = storage::counters_of(call.t, uid);
    auto grants = storage::stock_grants_of(call.t, uid);
    // All stocks draw on the same grants, so an item used for one stock is gone for those later in
    // the list.
    for (const stock_rule& stock : call.at.game.stocks) {
        // A stock that the request leaves out keeps its stored count; it is not taken as 0.
        const auto count = call.asked.integer(stock.key);
        if (!count)
            continue;
        const int kept = counter_or(counters, stock.key, stock.starting),
                  sent = std::clamp(*count, 0, max_stock);
        // A fall is accepted as sent. For a rise from 20 to 60 with grants that cover 25, the new
        // count is 45.
        const int now = sent <= kept ? sent : kept + granted_rise(grants, stock, sent - kept);
        if (now != kept)
            storage::set_counter(call.t, uid, stock.key, now);
    }
    // granted_rise changed only the copy in memory. Without this save the same grants could cover
    // another rise at the next upload.
    storage::save_stock_grants(call.t, uid, grants);
    return word("load_data");
}

reply start_crate(operation_call& call) {
    const auto crates = storage::crates_of(call.t, call.player.uid);
    const storage::crate crate = crate_in(crates, call.asked.integer("nm_box"));
    // Only one crate may be opening at a time, so a closed crate is also refused while another
    // slot is busy.
    if (crate.status != crate_status::closed ||
        std::ranges::count(crates, crate_status::opening, &storage::crate::status) > 0)
        return word("you cant open box");
    // Only the finishing time is stored, and no timer runs. open_crate compares that time with the
    // clock when the player asks.
    storage::start_crate(call.t, call.player.uid, crate.slot,
                         call.at.now() + call.at.game.crates.at(crate.size).seconds_to_open);
    return word("box opening");
}

reply open_crate(operation_call& call) {
    const storage::crate crate =
        crate_in(storage::crates_of(call.t, call.player.uid), call.asked.integer("nm_box"));
    // The finishing second itself counts: a crate that opens at 1000 can be opened when the clock
    // reads 1000.
    if (crate.status != crate_status::opening || crate.opens_at > call.at.now())
        return word("you cant open box right now");
    // The crate goes in the same transaction that adds its grants, so it cannot pay out twice. The
    // local copy still holds the size that the loop needs.
    storage::remove_crate(call.t, call.player.uid, crate.slot);
    // No stock changes here. Each line becomes a grant, and the counts rise when the game uploads
    // what it gave the player.
    for (const crate_line_rule& line : call.at.game.crates.at(crate.size).lines)
        storage::add_stock_grant(call.t, call.player.uid,
                                 {.pool = crate_pool(line.list),
                                  .items = line.items,
                                  .most = line.most,
                                  .most_ground = line.most_ground});
    return word("box openened");
}

} // namespace vx::web
