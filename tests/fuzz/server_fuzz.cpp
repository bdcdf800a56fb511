// Lets six clients send anything, drop and come back, around a running match and an open room.

#include "fuzz/message_maker.h"
#include "server/relay/relay_bench.h"

using namespace vx;
using namespace vx::relaying;

namespace {

// The maker picks one type of this list by index, so each has the same share of the choices. A
// type left out is never sent by the loop below, except the two room searches, which it also sends
// by name. The packet may come back damaged or cut short, even empty.
bytes any_client_message(message_maker& maker) {
    using namespace to_server;
    return maker.any_of<
        register_, rq_allsetting, findroom, findroomfriendly, req_duel, roominfo, ready, leaveroom, unprivate,
        left, invitefriend, acceptinvite, send_data_card, send_builder_item, send_money, reqmoneyally,
        sendmoneyally, send_dataskin, send_datasticker, send_pointer, explode, explode_airplane, disable_obj,
        oil_owner, zone_owner, pl_oil, pl_zone, pos_rot, pos_rot_tanker, msg_recive, send_time, sendmatch,
        sendreqmatch, sendregfrlist, getmylistreq, chk_have_frreq, sendacceptfriend, sendrejectfreind,
        sendremovefr, to_server::link, chat_msg, report_chat_msg, voice>();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    relay_bench bench;
    const std::string running = bench.start_match("abcd");
    for (const char* who : {"a", "e", "f"})
        bench.add(who).player.xp = 20000;
    bench.connect("e");
    bench.connect("f");
    bench.accounts.alliances = {{"a", "b"}, {"c", "d"}, {"e", "f"}};
    bench.accounts.requests = {{"a", "e"}};
    // The maker keeps a reference to this list, so it must outlive the maker and must not be
    // empty: a text is picked at an index from 0 to its size less one. Room ids pushed later are
    // open to the messages that follow.
    std::vector<std::string> words = {
        running, "a",     "b",     "c",     "d",      "e",       "f",
        "",      "team0", "team1", "World", "Battle", "token-a", bench.search("e", 4)};

    FuzzedDataProvider input(data, size);
    message_maker maker(input, words);
    // Each turn uses up at least one byte for the choice of client, so the loop ends.
    while (input.remaining_bytes() > 0) {
        const std::string who(1, input.ConsumeIntegralInRange('a', 'f'));
        // Values 6 to 15 fall to the default, so ten of the sixteen send a raw message.
        switch (input.ConsumeIntegralInRange(0, 15)) {
        case 0:
            bench.cut(who);
            break;
        case 1:
            bench.connect(who, input.ConsumeBool());
            break;
        case 2:
            bench.open(who);
            break;
        case 3:
            bench.pass(std::chrono::seconds(input.ConsumeIntegral<std::uint8_t>()));
            break;
        case 4:
            bench.say(who, to_server::findroomfriendly{bench.request(input.ConsumeBool() ? 2 : 4)});
            break;
        case 5:
            bench.say(who, to_server::findroom{bench.request(input.ConsumeBool() ? 2 : 4)});
            break;
        default:
            bench.hub.received(bench.links.at(who), any_client_message(maker));
            bench.pass(0s);
        }
        // Ids of rooms that the server has just named become words, so later messages can speak of
        // rooms that exist.
        for (const auto& answer : bench.take<to_client::youroom>(who))
            words.push_back(answer.room_id);
        for (const auto& answer : bench.take<to_client::yourfriendlyroom>(who))
            words.push_back(answer.room_id);
        // Answers to the other clients are dropped too, which keeps a long input from piling them
        // up.
        bench.inboxes.clear();
    }
    bench.hub.shut_down();
    return 0;
}
