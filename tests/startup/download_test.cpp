/*
 * Drives DownloadClient, DownloadManager and image_downloader against a scripted web host and
 * checks the file on disk, the status figures and the log texts. A test first sets
 * devices.http.answer, the function that plays the server, and then starts a download. Transfers
 * of the client and the manager run on a worker thread, so the tests poll with eventually() or
 * wait on a future before they read a result. Where the order of events matters, a promise holds
 * the server's answer back until the test lets it go.
 */
#include <future>

#include "engine/ui/ui.h"
#include "startup/download/download_manager.h"
#include "startup/download/image_downloader.h"
#include "startup/player_device.h"

namespace vx {
namespace {

struct download : player_device {
    void start(DownloadMode mode = DownloadMode::Resumable, bool anyway = true) {
        // A manager serves one download.
        const bool debug = manager->debug;
        // emplace destroys the old manager before it builds the new one, so debug is read first
        // and set again before the download starts. A fresh manager also begins with its end flags
        // down.
        manager.emplace(home);
        manager->debug = debug;
        // The query is no part of the file name: the bytes are expected in folder / "file.bin".
        manager->DownloadFileAsync("https://host.test/dl/file.bin?x=1", folder, mode, "", anyway);
    }
    // Waits for complete or failed only. A cancelled run sets neither, so after a cancel this
    // would poll to its limit and fail; the pause test has its own wait for that.
    download_status outcome() {
        EXPECT_TRUE(eventually([&] {
            const auto now = manager->status();
            return now.IsDownloadComplete || now.IsDownloadFailed;
        }));
        return manager->status();
    }

    std::filesystem::path file = folder / "file.bin";
    std::optional<DownloadManager> manager{std::in_place, home};
};

TEST_F(download, ends_with_the_right_file_or_says_that_it_failed) {
    enum server_kind { sound, ignores_ranges, ends_early, wrong_range, not_found, no_length };
    struct example {
        const char* name;
        // nullopt means that there is no file at all before the run.
        std::optional<std::string> before;
        server_kind server;
        std::string after;
        bool completes = true;
        DownloadMode mode = DownloadMode::Resumable;
        // With false, a file that exists is taken as it is, whatever its size: the last row keeps
        // "ab" although the server has 10 bytes.
        bool anyway = true;
    };
    // The server sends digits and the files on disk hold letters, so the result shows where each
    // byte came from: "abcd456789" is 4 bytes kept and 6 fetched, while "0123456789" means that
    // the old bytes were dropped.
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
        // Removed first, so that a row without earlier bytes does not find the file of the row
        // before it.
        std::filesystem::remove(file);
        if (each.before)
            std::ofstream(file) << *each.before;
        devices.http.answer = [&](const http_request& asked) {
            // A negative range_from means that no range was asked for. It gives status 200 and the
            // whole body; a range from 4 gives 206 and "456789". The max keeps -1 away from
            // substr, which would take it as a huge position and throw.
            const auto from = each.server == ignores_ranges ? -1 : asked.range_from;
            http_reply reply{each.server == not_found ? 404
                             : from >= 0              ? 206
                                                      : 200,
                             whole.substr(each.server == wrong_range ? 0 : std::max<std::int64_t>(from, 0))};
            // With no_length, the row still expects all ten digits. A request from byte 4 would
            // have brought "456789" alone, so the client has to start over when it cannot learn
            // the size.
            reply.content_length = each.server == no_length ? -1 : std::ssize(reply.body);
            // Cut only after content_length was taken: 10 bytes are promised and 8 arrive, which
            // must count as a failure although the 8 stay on disk.
            if (each.server == ends_early)
                reply.body.resize(8);
            return reply;
        };
        start(each.mode, each.anyway);
        const auto status = outcome();
        EXPECT_EQ(status.IsDownloadComplete, each.completes);
        EXPECT_EQ(status.IsDownloadFailed, !each.completes);
        EXPECT_EQ(contents(file), each.after);
        // Only the chunks move the percent: a file found whole moves it not at all.
        if (each.name == std::string_view("already whole")) {
            EXPECT_EQ(status.Progress, 0);
        }
    }
}

// A failed run may be started again, and takes up where it ended; a run that wrote bytes and ended well may
// not.
TEST_F(download, a_client_starts_again_only_after_a_failure) {
    const std::string whole = "0123456789";
    // Atomic, as are the two counters below, because the worker thread counts while the test
    // thread reads.
    std::atomic<int> asked = 0;
    devices.http.answer = [&](const http_request& request) {
        const int turn = ++asked;
        http_reply reply{request.range_from >= 0 ? 206 : 200,
                         whole.substr(std::max<std::int64_t>(request.range_from, 0))};
        // Taken before the cut below, so the first answer promises 10 bytes and delivers 4. The
        // next run asks from byte 4 and gets the other 6.
        reply.content_length = std::ssize(reply.body);
        // The first answer breaks off.
        if (turn == 1)
            reply.body.resize(4);
        return reply;
    };
    std::atomic<int> failed = 0, completed = 0;
    DownloadClient client(devices.http, "https://host.test/dl/file.bin", file, DownloadMode::Resumable, true);
    client.DownloadCompletedEvent = [&](const OnDownloadCompletedEvent& end) {
        // An empty error is the sign of a good end; the event comes for failures too.
        ++(end.error.empty() ? completed : failed);
    };
    client.StartDownloadAsync();
    ASSERT_TRUE(eventually([&] { return failed == 1; }));
    EXPECT_EQ(contents(file), "0123");
    // The worker may still be ending; a start refused meanwhile is tried again.
    ASSERT_TRUE(eventually([&] {
        // eventually() calls this once more after it first holds, so the client also gets a start
        // after its good end. That start must do nothing, or completed could move past 1.
        client.StartDownloadAsync();
        return completed == 1;
    }));
    EXPECT_EQ(contents(file), whole);
    const int requests = asked;
    client.StartDownloadAsync();
    // That nothing happens can only be seen by waiting: this gives a wrongly started worker time
    // to send its request.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(asked, requests);
}

// Complete and failed only ever become true: a second download on the same manager clears neither.
TEST_F(download, a_manager_keeps_what_its_download_came_to) {
    devices.http.answer = [](const http_request&) { return http_reply{404, "", 0, false, false, "missing"}; };
    start();
    ASSERT_TRUE(outcome().IsDownloadFailed);
    devices.http.answer = [](const http_request&) { return http_reply{200, "0123", 4}; };
    // Called on the manager itself, since start() would replace it and lose the flags under test.
    manager->DownloadFileAsync("https://host.test/dl/file.bin", folder, DownloadMode::NonResumable, "", true);
    // outcome() would return at once here, because the failed flag still stands from the first
    // run.
    EXPECT_TRUE(eventually([&] { return manager->status().IsDownloadComplete; }));
    EXPECT_TRUE(manager->status().IsDownloadFailed);
    EXPECT_EQ(manager->GetLogMessages(), "Download Complete");

    // After that, a third one's chunks leave the figures at the end: whole, at no speed, with nothing left.
    devices.http.answer = [](const http_request&) { return http_reply{200, "01", 4}; };
    manager->DownloadFileAsync("https://host.test/dl/file.bin", folder, DownloadMode::NonResumable, "", true);
    // Both end flags are already true and cannot tell when the third run is over, so the log text
    // is watched. The run gets 2 bytes of 4, which would be 50 percent if its chunks still
    // counted.
    ASSERT_TRUE(eventually([&] { return manager->GetLogMessages() != "Download Complete"; }));
    const auto status = manager->status();
    EXPECT_EQ(status.Progress, 100);
    EXPECT_EQ(status.DataDownloaded, status.FileSize);
    EXPECT_EQ(status.DownloadSpeed, 0);
    EXPECT_EQ(status.RemainingTime, 0);
}

TEST_F(download, with_debug_logs_what_it_found_and_asked) {
    std::vector<std::string> lines;
    // Takes the info lines only; the fixture's own subscription gathers the other levels in
    // complaints.
    devices.log.on_line.subscribe(*this, [&](log_level level, std::string_view line) {
        if (level == log_level::info)
            lines.emplace_back(line);
    });
    const std::string whole = "0123456789";
    devices.http.answer = [&](const http_request& asked) {
        http_reply reply{asked.range_from >= 0 ? 206 : 200,
                         whole.substr(std::size_t(std::max<std::int64_t>(asked.range_from, 0)))};
        reply.content_length = std::ssize(reply.body);
        return reply;
    };
    std::ofstream(file) << "abcd";
    start();
    EXPECT_TRUE(outcome().IsDownloadComplete);
    EXPECT_TRUE(lines.empty()) << "without debug the worker says nothing";

    // Set on the old manager; start() hands it on to the new one.
    manager->debug = true;
    // The last run left "abcd456789", so cutting it to 4 bytes brings back "abcd" and a download
    // that has to resume.
    std::filesystem::resize_file(file, 4);
    start();
    EXPECT_TRUE(outcome().IsDownloadComplete);
    // With 4 of 10 bytes on disk the request starts at byte 4, and the reply carries 10 - 4 = 6
    // bytes with status 206.
    EXPECT_THAT(lines, testing::ElementsAre("File exists: size=4 TotalBytesToDownload=10",
                                            "Request Headers: Range: bytes=4-",
                                            "Response Headers: Content-Length: 6", "Response Status: 206"));
    lines.clear();
    // The file now has all 10 bytes, so the log ends at the size check and no range is asked for.
    start();
    EXPECT_TRUE(outcome().IsDownloadComplete);
    EXPECT_THAT(lines,
                testing::ElementsAre("File exists: size=10 TotalBytesToDownload=10", "File Already Exsists"));
    // An empty file is taken up from its start, as any shorter one is.
    lines.clear();
    std::filesystem::resize_file(file, 0);
    start();
    EXPECT_TRUE(outcome().IsDownloadComplete);
    EXPECT_THAT(lines, testing::ElementsAre("File exists: size=0 TotalBytesToDownload=10",
                                            "Request Headers: Range: bytes=0-",
                                            "Response Headers: Content-Length: 10", "Response Status: 206"));
    EXPECT_EQ(contents(file), whole);
}

TEST_F(download, is_not_complete_when_the_disk_is_full) {
    // On Linux /dev/full can be opened, but a write to it fails with "no space left". With
    // buffered output four bytes may fail only at the flush, so success must not be reported
    // before that.
    std::filesystem::create_symlink("/dev/full", file);
    devices.http.answer = [](const http_request&) { return http_reply{200, "0123", 4}; };
    start();
    EXPECT_FALSE(outcome().IsDownloadComplete);
    EXPECT_THAT(complaints, testing::ElementsAre(testing::HasSubstr("Cannot write")));
}

TEST_F(download, can_go_on_be_cancelled_stopped_or_dropped_in_a_pause) {
    // Leaves the given manager paused with one chunk in the worker's hands. The server's answer is
    // held until SwitchPause() has been called; otherwise the four bytes could be on disk before
    // the pause began.
    const auto pause = [&](DownloadManager& paused_one) {
        std::promise<void> paused;
        // A std::function needs a copyable target and std::future can only be moved, hence the
        // shared future. The lambda owns its share, so it stays valid in devices.http.answer after
        // this call returns.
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
        // The worker has the first chunk and holds it back.
        EXPECT_TRUE(eventually([&] { return paused_one.GetLogMessages() == "Download Paused"; }));
        // The chunk held back is not counted as downloaded until the pause is over.
        EXPECT_EQ(paused_one.status().DataDownloaded, 0);
    };
    // Like outcome(), but a cancelled run counts as ended too.
    const auto ended = [&] {
        EXPECT_TRUE(eventually([&] {
            const auto now = manager->status();
            return now.IsDownloadComplete || now.IsDownloadFailed || now.IsDownloadCancelled;
        }));
        return manager->status();
    };
    manager.emplace(home);
    pause(*manager);
    manager->SwitchPause();
    EXPECT_TRUE(ended().IsDownloadComplete);
    EXPECT_EQ(manager->GetLogMessages(), "Download Complete");
    EXPECT_EQ(manager->GetDownloadFileName(), "file.bin");

    // The cancel is heeded before the chunk that the pause held back, and is no failure.
    manager.emplace(home);
    pause(*manager);
    // There is no second SwitchPause(): the cancel itself has to wake the paused worker, or
    // ended() would run to its limit.
    manager->CancleDownload();
    const auto cancelled = ended();
    EXPECT_TRUE(cancelled.IsDownloadCancelled && manager->GetCancellationStatus());
    EXPECT_FALSE(cancelled.IsDownloadComplete || cancelled.IsDownloadFailed);
    EXPECT_EQ(cancelled.LogMessages, "Download was cancelled by user");
    // contents() gives "" for a missing file as well as for an empty one, so this says only that
    // no byte was written.
    EXPECT_EQ(contents(file), "");

    manager.emplace(home);
    pause(*manager);
    // Unlike CancleDownload(), this ends the run as failed and leaves the cancelled status false.
    manager->CancelDownloadImmediately();
    EXPECT_TRUE(ended().IsDownloadFailed);
    EXPECT_FALSE(manager->GetCancellationStatus());

    // Leaving the screen mid-pause must not wait for a resume that never comes.
    auto dropped = std::make_unique<DownloadManager>(home);
    pause(*dropped);
    // If the destructor waited for the paused worker without waking it, the test would hang here.
    dropped.reset();
    EXPECT_THAT(complaints, testing::IsEmpty());
}

TEST(download_status, words_times_speeds_and_sizes) {
    using enum RemainingTimeFormat;
    const auto left = [](double time, RemainingTimeFormat format = Format1) {
        return download_status{.RemainingTime = time}.GetRemainingTimeFormatedString(format);
    };
    // 90061 is 86400 + 3600 + 60 + 1, one of each unit. Below, 3700 is 3600 + 60 + 40 and has no
    // day to name.
    EXPECT_EQ(left(90061), "1 روز 1 ساعت 1 دقیقه 1 ثانیه ");
    EXPECT_EQ(left(3700), "1 ساعت 1 دقیقه 40 ثانیه ");
    EXPECT_EQ(left(61), "1 دقیقه 1 ثانیه ");
    EXPECT_EQ(left(60), "0 ثانیه ");
    // Format2 gives the two largest units, the second with two digits: 3700 s is 1 hour and 1
    // minute, "1:01", and the 40 seconds are dropped. Format3 gives the largest alone. Fractions
    // are cut and not rounded, so 59.9 reads 59, and the value 3 yields empty text.
    for (const auto& [time, format, text] : std::vector<std::tuple<double, RemainingTimeFormat, std::string>>{
             {90061, Format2, "1:01 Days Left"},
             {90061, Format3, "1 Days Left"},
             {3700, Format2, "1:01 hours Left"},
             {3700, Format3, "1Hours Left"},
             {61, Format2, "1:01 minutes Left"},
             {61, Format3, "1Minutes Left"},
             {60, Format2, "0Seconds Left"},
             {59.9, Format3, "59Seconds Left"},
             {60, RemainingTimeFormat(3), ""},
         })
        EXPECT_EQ(left(time, format), text) << time;

    // By position these are the bytes downloaded, the file size and the speed; 2048 / 1024 gives
    // the 2.0 below.
    const download_status status{5 * megabyte, 300 * megabyte, 2048};
    EXPECT_EQ(status.GetDownloadSpeedStringFormated(), "2.0 کیلو بایت بر ثانیه ");
    EXPECT_EQ(status.GetFormatedDownloadProgress(), "5MB/300MB");
    // A unit is used only above one whole of it.
    EXPECT_EQ((download_status{1024, 1025}.GetFormatedDownloadProgress()), "1024B/1KB");
    // Each side picks its own unit: one megabyte is not above one megabyte and stays 1024KB, while
    // three gigabytes are above one.
    EXPECT_EQ((download_status{megabyte, 3 * gigabyte}.GetFormatedDownloadProgress()), "1024KB/3GB");
}

TEST_F(download, gives_its_figures_in_every_unit) {
    devices.http.answer = [](const http_request&) {
        return http_reply{200, std::string(3 * 4096, 'x'), 3 * 4096};
    };
    start();
    ASSERT_TRUE(outcome().IsDownloadComplete);
    // 3 * 4096 = 12288 bytes, which is 12 kilobytes and 12 / 1024 megabytes.
    EXPECT_EQ(manager->GetFileSizeInBytes(), 12288);
    EXPECT_EQ(manager->GetFileSizeInKiloBytes(), 12);
    EXPECT_DOUBLE_EQ(manager->GetFileDownloadedInMegaBytes(), 12.0 / 1024);
    EXPECT_DOUBLE_EQ(manager->GetFileDownloadedInGigaBytes() * 1024 * 1024, 12);
    EXPECT_EQ(manager->GetCurrentProgress(), 100);
    EXPECT_TRUE(manager->GetDownloadCompletionsStatus() && !manager->GetDownloadFailureStatus());
    // The speed can still be read after the end and no longer changes, so one reading serves to
    // check the other units.
    const double speed = manager->GetDownloadSpeedInBytesPerSecond();
    EXPECT_GT(speed, 0);
    EXPECT_DOUBLE_EQ(manager->GetDownloadSpeedInKiloBytesPerSecond() * 1024, speed);
    EXPECT_DOUBLE_EQ(manager->GetDownloadSpeedInMegaBytesPerSecond() * megabyte, speed);
}

// A caller's buffer sets the size of each chunk, and so how often progress is reported.
TEST_F(download, reports_each_chunk_of_the_callers_buffer) {
    devices.http.answer = [](const http_request&) { return http_reply{200, "0123456789", 10}; };
    // A buffer of 4 splits 10 bytes into 4 + 4 + 2, and the reports give running totals: 4, 8, 10.
    // A buffer of 0 can hold no chunk, so the client must use a size of its own; the single report
    // shows that it holds at least 10.
    for (const auto& [size, counts] :
         std::vector<std::pair<std::size_t, std::vector<std::int64_t>>>{{4, {4, 8, 10}}, {0, {10}}}) {
        // In Resumable mode the second turn would otherwise find the file whole and report no
        // chunk.
        std::filesystem::remove(file);
        // Declared before the client, whose events write to seen and ended, so both are still
        // there when the client is destroyed.
        std::vector<std::int64_t> seen;
        std::promise<void> ended;
        DownloadClient client(home.service<http_client>(), "https://host.test/dl/file.bin", file,
                              DownloadMode::Resumable, std::vector<char>(size), true);
        client.ProgressChangedEvent = [&](const OnProgressChangedEvent& report) {
            seen.push_back(report.TotalBytesThisSession);
        };
        // Besides ending the wait, this orders the threads: seen is filled without a lock and read
        // only once the future is ready. A second end event would make set_value throw.
        client.DownloadCompletedEvent = [&](const OnDownloadCompletedEvent&) { ended.set_value(); };
        client.StartDownloadAsync();
        ASSERT_EQ(ended.get_future().wait_for(10s), std::future_status::ready);
        EXPECT_EQ(seen, counts) << size;
        EXPECT_EQ(contents(file), "0123456789");
    }
}

TEST_F(download, of_a_picture_replaces_it_only_with_a_picture) {
    auto& frame = screen.root(ui::layer::screen).add<ui::picture>("old").size(100);
    // The answer refers to body, which lives only for this call, so the fetch has to finish inside
    // run(), before the lambda returns.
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
    // The opening bytes of the PNG signature are enough to pass; what follows them here is no
    // valid picture.
    EXPECT_EQ(after_fetching("\x89PNG..."), "\x89PNG...");
}

} // namespace
} // namespace vx
