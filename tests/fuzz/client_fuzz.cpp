// Lets the server say anything to a player who is in a battle, and to one who is searching.
// Loading a battle takes far longer than an input, so one serves many: to repeat a finding that its own input
// does not show, run the corpus again with the same -seed.

#include "fuzz/message_maker.h"
#include "support/online_bench.h"

using namespace vx;

namespace {

constexpr int inputs_per_battle = 300;

bytes any_server_message(message_maker& maker) {
    using namespace to_client;
    return maker
        .any_of<registered, alert, your_lobby, allsetting, setting_int, setting_float, setting_string,
                youroom, yourfriendlyroom, leaveroom, invitefriend, invite_duel, roominfo, ready,
                acceptinvite, recive_data_card, recive_builder_item, recive_money, sendmoneyally, explode,
                explode_airplane, disable_obj, recive_dataskin, recive_datasticker, send_pointer, oil_owner,
                zone_owner, pl_oil, pl_zone, pos_rot, pos_rot_tanker, reqmoneyally, recive_time, left,
                game_ended, game_lefted, resultmatch, yourfrlist, yourlistreg, prompt_req, promptacceptfreind,
                searchresult, chk_have_frreq, chat_msg, voice>();
}

// A number that has been seen would stop a message at the door.
template <class Message>
void renumber(bytes& packet, int number) {
    if (auto message = decode<Message>(packet)) {
        message->number = number;
        packet = encode(*message);
    }
}

struct arena {
    explicit arena(game_content& content) : bench(content) {
        bench.add("b");
        bench.start_ranked_match();
        words = {fighter->room.roomid, "a", "b", "c", "", "team0", "team1", "World", "Battle",
                 "anotherpljoined"};
        for (auto& each : bench.players)
            words.push_back(each->place_headquarters());
        searcher = &bench.add("c");
        searcher->search(gamemode::two_vs_twofr);
        bench.run_for(2s);
        words.insert(words.end(), {(*searcher)->room.roomid, "new-0", "new-1", "2026-03-21 10:20:00"});
    }

    online_bench bench;
    online_bench::player& fighter = bench.add("a");
    online_bench::player* searcher = nullptr;
    std::vector<std::string> words;
    int inputs = 0, last_number = 1000;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static game_content content;
    static std::optional<arena> now;
    if (!now || ++now->inputs > inputs_per_battle)
        now.emplace(content);
    // Many messages end a match, and the next input should not find the door shut.
    now->fighter->match.game_end = false;

    FuzzedDataProvider input(data, size);
    message_maker maker(input, now->words);
    while (input.remaining_bytes() > 0) {
        auto& listener = input.ConsumeBool() ? *now->searcher : now->fighter;
        bytes packet = any_server_message(maker);
        if (input.ConsumeIntegralInRange(0, 7) == 7) {
            const auto raw = input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegral<std::uint8_t>());
            packet = encode(to_client::voice{"team1", true, raw, 1, listener->room.roomid});
        }
        renumber<to_client::recive_data_card>(packet, ++now->last_number);
        renumber<to_client::recive_builder_item>(packet, now->last_number);
        listener->connection.receive(packet);
    }
    now->bench.run_for(0.1s);
    return 0;
}
