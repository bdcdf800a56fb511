/*
 * Checks that voice survives being cut into chunks and put together again, that damaged or
 * oversized packets yield nothing, and that the noise filter learns a noise level before it
 * removes it. The assembler keeps chunks between calls to take, and the filter keeps its profile
 * between calls and changes the samples in place, so the order of calls matters in both.
 */
#include <gmock/gmock.h>

#include "match/voice/noise_filter.h"
#include "match/voice/voice_packet.h"

namespace vx {
namespace {

TEST(voice_packet, is_cut_into_chunks_that_may_come_in_any_order) {
    // With its 8 bytes of format, exactly two chunks' worth.
    const voice_packet sent{.rate = 11000, .samples = std::vector(1020, -0.25f)};
    const auto chunks = cut_into_chunks(sent, 7, false);
    // At 2 bytes a sample, 1020 samples and the format make 2048 bytes, two chunks of 1024. An
    // exact fit still gives a third chunk, with no samples left to carry.
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(bytes(chunks[1].begin(), chunks[1].begin() + 17),
              (bytes{0, 4, 0, 0, 7, 0, 0, 0, 0, 8, 0, 0, 0, 4, 0, 0, 0}));

    voice_assembler receiver;
    // The repeated chunk must not count twice, or the packet would seem complete without chunk 0.
    for (const int index : {2, 1, 1})
        EXPECT_FALSE(receiver.take(chunks[index]));
    const auto heard = receiver.take(chunks[0]);
    ASSERT_TRUE(heard);
    EXPECT_THAT(heard->samples, testing::Pointwise(testing::FloatNear(1e-4f), sent.samples));
    EXPECT_FALSE(receiver.take(chunks[0]));
}

TEST(voice_packet, unsound_ones_are_dropped) {
    // Held by value, since the list of chunks is a temporary. It must be accepted unchanged first,
    // so that a refusal below is due to the one altered byte.
    const bytes sound = cut_into_chunks({.rate = 11000, .samples = {0.5f}}, 0, false)[0];
    ASSERT_TRUE(voice_assembler().take(sound));
    // The label, the length, the offset, a false claim of compression, the rate and the channels.
    for (const auto& [at, value] : {std::pair(1, 9), {11, 127}, {15, 255}, {16, 1}, {20, 127}, {21, 0}}) {
        bytes broken = sound;
        broken[at] = value;
        EXPECT_FALSE(voice_assembler().take(broken)) << at;
    }

    // The samples alone come to 4,000,000 bytes once unpacked, though silence compresses to far
    // less.
    voice_assembler receiver;
    for (const bytes& chunk :
         cut_into_chunks({.rate = 11000, .samples = std::vector(2'000'000, 0.f)}, 0, true))
        EXPECT_FALSE(receiver.take(chunk));
}

TEST(noise_filter, learns_the_hiss_first_then_silences_it_and_takes_it_off_both_halves_of_a_wave) {
    noise_filter filter;
    std::vector<float> dead(100, 0.f), hiss(11000, 0.008f), word{0.5f, -0.5f};
    filter.ProcessNoiseCancellation(dead);
    EXPECT_FALSE(filter.isNoiseProfileSet) << "a silent microphone teaches nothing";
    filter.ProcessNoiseCancellation(hiss);
    EXPECT_TRUE(filter.isNoiseProfileSet);
    EXPECT_THAT(hiss, testing::Each(0.008f)) << "what it learns from passes as it is";

    filter.ProcessNoiseCancellation(hiss);
    EXPECT_THAT(hiss, testing::Each(0.f));
    filter.ProcessNoiseCancellation(word);
    // The filter takes 0.002 off the size of the sample, a quarter of the learned 0.008, and keeps
    // its sign.
    EXPECT_NEAR(word[0], 0.498f, 1e-4f);
    EXPECT_EQ(word[1], -word[0]);
}

} // namespace
} // namespace vx
