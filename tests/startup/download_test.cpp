#include <future>

#include "engine/ui/ui.h"
#include "startup/download/download_manager.h"
#include "startup/download/image_downloader.h"
#include "startup/player_device.h"

namespace vx {
namespace {

struct download : player_device {
    void start(DownloadMode mode = DownloadMode::Resumable, bool anyway = true) {
        manager.DownloadFileAsync("https://host.test/dl/file.bin?x=1", folder, mode, "", anyway);
    }
    download_status outcome() {
        EXPECT_TRUE(eventually([&] {
            const auto now = manager.status();
            return now.IsDownloadComplete || now.IsDownloadFailed;
        }));
        return manager.status();
    }

    std::filesystem::path file = folder / "file.bin";
    DownloadManager manager{home};
};

TEST_F(download, ends_with_the_right_file_or_says_that_it_failed) {
    enum server_kind { sound, ignores_ranges, ends_early, wrong_range, not_found, no_length };
    struct example {
        const char* name;
        std::optional<std::string> before;
        server_kind server;
        std::string after;
        bool completes = true;
        DownloadMode mode = DownloadMode::Resumable;
        bool anyway = true;
    };
    const std::string whole = "0123456789";
    for (const auto& each : std::vector<example>{
             {"fresh", std::nullopt, sound, whole},
             {"resumed", "abcd", sound, "abcd456789"},
             {"already whole", "abcdefghij", sound, "abcdefghij"},
             {"oversized", "abcdefghijklm", sound, whole},
             {"no ranges", "abcd", ignores_ranges, whole},
             {"no length", "abcd", no_length, whole},
             {"cut short", std::nullopt, ends_early, "01234567", false},
             {"another range", "abcd", wrong_range, "abcd", false},
             {"error page", "abcd", not_found, "abcd", false},
             {"not resumable", "abcdefghij", sound, whole, true, DownloadMode::NonResumable},
             {"any file will do", "ab", sound, "ab", true, DownloadMode::Resumable, false},
         }) {
        SCOPED_TRACE(each.name);
        std::filesystem::remove(file);
        if (each.before)
            std::ofstream(file) << *each.before;
        devices.http.answer = [&](const http_request& asked) {
            const auto from = each.server == ignores_ranges ? 0 : asked.range_from;
            http_reply reply{each.server == not_found ? 404
                             : from > 0               ? 206
                                                      : 200,
                             whole.substr(each.server == wrong_range ? 0 : from)};
            reply.content_length = each.server == no_length ? -1 : std::ssize(reply.body);
            if (each.server == ends_early)
                reply.body.resize(8);
            return reply;
        };
        start(each.mode, each.anyway);
        const auto status = outcome();
        EXPECT_EQ(status.IsDownloadComplete, each.completes);
        EXPECT_EQ(status.IsDownloadFailed, !each.completes);
        EXPECT_EQ(contents(file), each.after);
    }
}

TEST_F(download, is_not_complete_when_the_disk_is_full) {
    std::filesystem::create_symlink("/dev/full", file);
    devices.http.answer = [](const http_request&) { return http_reply{200, "0123", 4}; };
    start();
    EXPECT_FALSE(outcome().IsDownloadComplete);
    EXPECT_THAT(complaints, testing::ElementsAre(testing::HasSubstr("Cannot write")));
}

TEST_F(download, can_go_on_from_a_pause_or_be_dropped_in_one) {
    const auto pause = [&](DownloadManager& paused_one) {
        std::promise<void> paused;
        devices.http.answer = [waiting = paused.get_future().share()](const http_request&) {
            waiting.wait();
            return http_reply{200, "0123", 4};
        };
        paused_one.DownloadFileAsync("https://host.test/dl/file.bin", folder, DownloadMode::NonResumable, "",
                                     true);
        paused_one.SwitchPause();
        // Shown as paused at once, though the server has sent nothing yet.
        EXPECT_TRUE(paused_one.status().Paused);
        paused.set_value();
        EXPECT_TRUE(eventually([&] { return paused_one.status().Paused; }));
        EXPECT_EQ(paused_one.status().DataDownloaded, 0);
    };
    pause(manager);
    manager.SwitchPause();
    EXPECT_TRUE(outcome().IsDownloadComplete);

    // Leaving the screen mid-pause must not wait for a resume that never comes.
    auto dropped = std::make_unique<DownloadManager>(home);
    pause(*dropped);
    dropped.reset();
    EXPECT_THAT(complaints, testing::IsEmpty());
}

TEST(download_status, words_times_speeds_and_sizes) {
    const auto left = [](double time) {
        return download_status{.RemainingTime = time}.GetRemainingTimeFormatedString();
    };
    EXPECT_EQ(left(90061), "1 روز 1 ساعت 1 دقیقه 1 ثانیه ");
    EXPECT_EQ(left(3700), "1 ساعت 1 دقیقه 40 ثانیه ");
    EXPECT_EQ(left(61), "1 دقیقه 1 ثانیه ");
    EXPECT_EQ(left(60), "0 ثانیه ");
    const download_status status{5 * megabyte, 300 * megabyte, 2048};
    EXPECT_EQ(status.GetDownloadSpeedStringFormated(), "2.0 کیلو بایت بر ثانیه ");
}

TEST_F(download, of_a_picture_replaces_it_only_with_a_picture) {
    auto& frame = screen.root(ui::layer::screen).add<ui::picture>("old").size(100);
    const auto after_fetching = [&](std::string body) {
        devices.http.answer = [&](const http_request&) { return http_reply{200, body}; };
        home.create("fetch").add<image_downloader>().targetRenderer = frame;
        run(0.2f);
        ui::draw_list drawn;
        screen.draw(drawn);
        return *std::get<ui::shape::picture>(drawn.commands.back().what).bytes;
    };
    EXPECT_EQ(after_fetching("<html>"), "old");
    EXPECT_THAT(complaints, testing::ElementsAre(testing::StartsWith("Failed to download image: ")));
    EXPECT_EQ(after_fetching("\x89PNG..."), "\x89PNG...");
}

} // namespace
} // namespace vx
