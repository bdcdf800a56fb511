// Damages a sound replay file and a sound gzip stream: each must be read, or refused cleanly.

#include "protocol/gzip.h"
#include "protocol/replay.h"

#include <fuzzer/FuzzedDataProvider.h>

using namespace vx;

namespace {

// Makes one to four edits, each replacing up to 16 bytes with a string of any length, so text can
// be cut, overwritten or lengthened.
std::string damaged(std::string text, FuzzedDataProvider& input) {
    for (int cuts = input.ConsumeIntegralInRange(1, 4); cuts > 0; --cuts) {
        // The size is read anew for each edit. A position equal to it appends, while one beyond it
        // would make replace throw.
        const auto at = input.ConsumeIntegralInRange<std::size_t>(0, text.size());
        const auto length = input.ConsumeIntegralInRange<std::size_t>(0, 16);
        text.replace(at, length, input.ConsumeRandomLengthString());
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using enum data_str_replay;
    // Both sound inputs are static, so they are built once and each run damages a copy.
    static const std::string file = write_replay({.players = {player_model{}},
                                                  .actions = {{{}, building, buiding_strc{}},
                                                              {{}, card, strct_card{.listnm_missile = {1}}},
                                                              {{}, skin, strct_data_skin{}},
                                                              {{}, money, strct_money{}},
                                                              {{}, chat, strct_chat_msg{}}}});
    static const bytes stream = gzip(bytes(file.begin(), file.end()));

    FuzzedDataProvider input(data, size);
    try {
        // Only replay_error counts as a refusal; any other exception escapes and ends the run.
        read_replay(damaged(file, input));
    } catch (const replay_error&) {
    }
    const std::string packed = damaged({stream.begin(), stream.end()}, input);
    // No exception is caught here, so damaged data must be refused without throwing.
    gunzip(bytes(packed.begin(), packed.end()), file.size());
    return 0;
}
