/*
 * Checks a key-value store kept in one file, and the profile folder with its device id. Tests fill
 * a store, flush or close it and open the file again, so that what they read has come through the
 * file. What a store reports as wrong collects in the fixture's problems.
 */
#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>
#include <sys/wait.h>

#include "desktop/device/profile.h"
#include "desktop/device/sqlite_preferences.h"
#include "desktop/device/temporary_folder.h"

namespace vx {
namespace {

std::string contents(const std::filesystem::path& file) {
    return (std::ostringstream() << std::ifstream(file, std::ios::binary).rdbuf()).str();
}

struct preferences : testing::Test {
    sqlite_preferences open() {
        return {file, [this](const std::string& problem) { problems.push_back(problem); }};
    }

    temporary_folder folder;
    std::filesystem::path file = folder.path / "preferences.db";
    std::vector<std::string> problems;
};

TEST_F(preferences, keep_any_bytes_until_they_are_erased) {
    // The explicit lengths keep the zero bytes; a plain literal would end at the first one,
    // leaving "a" as the key and nothing as the value.
    const std::map<std::string, std::string> odd{{"", "no key"},
                                                 {"empty", ""},
                                                 {"'); --", "نبرد"},
                                                 {std::string("a\0b", 3), std::string("\0\xff", 2)}};
    for (auto store = open(); const auto& [key, value] : odd)
        store.set(key, value);
    {
        auto store = open();
        for (const auto& [key, value] : odd)
            EXPECT_EQ(store.get(key), value);
        EXPECT_EQ(store.get("a"), std::nullopt);
        store.erase_all();
        store.set("after", "1");
    }
    EXPECT_EQ(open().get("empty"), std::nullopt);
    EXPECT_EQ(open().get("after"), "1");
    EXPECT_THAT(problems, testing::IsEmpty());
}

TEST_F(preferences, lose_no_flushed_entry_when_killed) {
    for (const int flushes_before_kill : {1, 7, 60, 450, 9000}) {
        int pipe_ends[2];
        ASSERT_EQ(pipe(pipe_ends), 0);
        // The rounds share one file, so each key starts with its round: the third entry of round 7
        // is 7/3.
        const auto key = [&](int number) {
            return std::to_string(flushes_before_kill) + '/' + std::to_string(number);
        };
        const pid_t child = fork();
        if (child == 0) {
            auto store = open();
            for (int number = 1;; ++number) {
                store.set(key(number), "kept");
                store.set("newest", key(number));
                store.flush();
                // The number goes out only after flush has returned, so a number that the parent
                // has read stands for an entry already flushed.
                if (write(pipe_ends[1], &number, sizeof number) < 0)
                    _exit(1);
            }
        }
        // While the parent held a writing end itself, read would never report the end of the pipe.
        close(pipe_ends[1]);
        int flushed = 0;
        // Reading goes on after the kill, because the child may have got further by then; flushed
        // ends as the last number it reported.
        while (read(pipe_ends[0], &flushed, sizeof flushed) > 0)
            if (flushed == flushes_before_kill)
                kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        close(pipe_ends[0]);

        const auto store = open();
        ASSERT_GE(flushed, flushes_before_kill);
        for (int number = 1; number <= flushed; ++number)
            ASSERT_EQ(store.get(key(number)), "kept");
        // A flush that was under way counts whole or not at all.
        EXPECT_EQ(store.get("newest"), key(store.get(key(flushed + 1)) ? flushed + 1 : flushed));
    }
    EXPECT_THAT(problems, testing::IsEmpty());
}

TEST_F(preferences, flush_what_changed_and_not_the_whole_store) {
    auto store = open();
    for (int i = 0; i < 9000; ++i)
        store.set("a_setting_of_the_usual_length_" + std::to_string(i), "MTIzNDU2Nzg5MA==");
    store.flush();
    std::vector<double> times;
    for (int i = 0; i < 201; ++i) {
        const auto start = std::chrono::steady_clock::now();
        store.set("a_setting_of_the_usual_length_" + std::to_string(i * 7), std::to_string(i));
        store.flush();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    // Writing all 9,000 takes several milliseconds; one takes some hundredths of one.
    std::ranges::nth_element(times, times.begin() + 100);
    // Index 100 of 201 times in order is the median, so a few slow flushes do not fail the test.
    EXPECT_LT(times[100], 1.0);
    // The last turn wrote 200 to entry 200 * 7 = 1400. It is read through a second store while the
    // first is still open.
    EXPECT_EQ(open().get("a_setting_of_the_usual_length_1400"), "200");
}

TEST_F(preferences, set_a_damaged_store_aside_untouched) {
    int round = 0;
    // Once at the very start, and once 12,288 bytes in, behind a beginning that is intact.
    for (const int damaged_byte : {0, 3 * 4096}) {
        {
            auto store = open();
            for (int i = 0; i < 2000; ++i)
                store.set(std::to_string(i), "some value");
        }
        std::fstream(file, std::ios::in | std::ios::out | std::ios::binary).seekp(damaged_byte)
            << std::string(600, 'x');
        const auto damaged = contents(file);

        // Opening moves the damaged file aside and starts an empty store, which the next round
        // fills again.
        EXPECT_EQ(open().get("1"), std::nullopt);
        const auto aside = file.string() + ".damaged-" + std::to_string(++round);
        EXPECT_TRUE(contents(aside) == damaged);
        ASSERT_EQ(problems.size(), std::size_t(round));
        EXPECT_THAT(problems.back(), testing::HasSubstr(aside));
    }
}

TEST(profile, has_a_device_id_of_its_own_that_lasts) {
    const temporary_folder folder;
    const auto id = open_profile(folder.path / "one").device_id;
    EXPECT_EQ(open_profile(folder.path / "one").device_id, id);
    EXPECT_NE(open_profile(folder.path / "two").device_id, id);
    EXPECT_THROW(open_profile(folder.path / "one/device_id/below_a_file"), std::runtime_error);
}

} // namespace
} // namespace vx
