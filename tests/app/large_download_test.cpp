/*
 * Breaks a download off partway and checks that a second attempt adds the missing rest. A local
 * server cuts its first answer short, and two separate managers fetch into one folder, so that the
 * partial file there is what carries the progress over.
 */
#include <fstream>

#include <gmock/gmock.h>

#include "desktop/device/curl_http_client.h"
#include "desktop/device/temporary_folder.h"
#include "engine/world.h"
#include "startup/download/download_manager.h"
#include "support/web_stub.h"

namespace vx {
namespace {

TEST(large_download, resumes_from_the_byte_at_which_it_was_cut) {
    constexpr std::size_t size = 100 << 20, cut = 40 << 20;
    std::vector<std::uint32_t> numbers(size / 4);
    // With random words, a block written to the wrong place shows in the final comparison.
    std::ranges::generate(numbers, [dice = random_source()]() mutable { return dice.next(); });
    const auto* whole = reinterpret_cast<const char*>(numbers.data());

    std::mutex lock;
    std::vector<std::string> ranges;
    web_stub<> server;
    server.Get("/big", [&](const httplib::Request& asked, httplib::Response& answer) {
        const std::lock_guard held(lock);
        const std::size_t end = ranges.empty() ? cut : size;
        ranges.push_back(asked.get_header_value("Range"));
        answer.set_content_provider(
            size, "application/octet-stream", [=](std::size_t at, std::size_t, httplib::DataSink& sink) {
                // Returning false at `end` stops the transfer short of the announced size. The
                // provider runs after its handler has returned, so it must hold `end` by copy.
                return at < end && sink.write(whole + at, std::min<std::size_t>(1 << 20, end - at));
            });
    });
    const auto url = "http://" + server.start() + "/big";

    const temporary_folder folder;
    curl_http_client http;
    world home;
    home.provide<http_client>(http);
    const auto fetch = [&] {
        DownloadManager manager(home);
        manager.DownloadFileAsync(url, folder.path, DownloadMode::Resumable, "", true);
        while (!manager.status().IsDownloadComplete && !manager.status().IsDownloadFailed)
            std::this_thread::sleep_for(2ms);
        return manager.status();
    };

    EXPECT_TRUE(fetch().IsDownloadFailed);
    EXPECT_EQ(std::filesystem::file_size(folder.path / "big"), cut);
    EXPECT_TRUE(fetch().IsDownloadComplete);
    // The last request starts at 40 × 1048576 = 41943040, the length of the part that was kept.
    EXPECT_THAT(ranges, testing::ElementsAre("", "", "bytes=41943040-"));

    ASSERT_EQ(std::filesystem::file_size(folder.path / "big"), size);
    std::vector<std::uint32_t> fetched(size / 4);
    std::ifstream(folder.path / "big", std::ios::binary).read(reinterpret_cast<char*>(fetched.data()), size);
    EXPECT_TRUE(fetched == numbers);
}

} // namespace
} // namespace vx
