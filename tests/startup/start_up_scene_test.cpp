/*
 * Plays the start-up scene through to the menu, a download or a relaunch. The map pages holds what
 * the web host answers and menu_load_time how long the menu takes to load. The store entry
 * data_file decides whether a data file is needed, so it and the file on disk must be set before
 * launch(), which loads the scene and runs it for 0.4 seconds. After that the tests read captions,
 * tap buttons and run on, or poll with eventually() while a download thread is at work.
 */
#include <future>

#include "engine/scene_loader.h"
#include "match/load_mngr.h"
#include "startup/player_device.h"
#include "startup/startup_services.h"

namespace vx {
namespace {

struct start_up : player_device {
    start_up() {
        home.scenes().define(menu_scene, [this] { return build_menu(); });
        devices.http.answer = [this](const http_request& asked) {
            // Cuts the host off the address, so the keys in pages are paths such as
            // "/chk_file.php?filename=..."; a path without an entry gets a 404.
            const auto found = pages.find(asked.url.substr(host.web.size()));
            return found == pages.end() ? http_reply{404}
                                        : http_reply{200, found->second, std::ssize(found->second)};
        };
    }

    routine build_menu() {
        home.scenes().set_progress(0.4f);
        // Read anew at each load, so a test can change menu_load_time between launches.
        co_await home.scenes().wait_real(menu_load_time);
    }

    void launch() {
        home.scenes().load(start_up_scene);
        run(0.4f);
    }
    // nullopt writes nothing but does not remove a file that an earlier launch left.
    void launch_with_file(std::optional<std::string> local) {
        store.set_chksum("data_file", "main");
        std::filesystem::create_directories(file.parent_path());
        if (local)
            std::ofstream(file) << *local;
        launch();
    }
    // The words sit on a child of the button, so this returns the first child text that is not
    // empty.
    std::string caption(const char* button) {
        for (const auto& each : screen.find(button)->children())
            if (auto words = each->plain_text(); !words.empty())
                return words;
        return "";
    }
    bool in_menu() {
        return home.scenes().current() == menu_scene && !home.scenes().loading() && !shown("start_up");
    }

    const std::string name = "main.74.games.vantorix.obb", size_page = "/chk_file.php?filename=" + name;
    const std::string update_page = "/vantorix.php?stuff=uptavaible&sckey=mainkey";
    const std::filesystem::path file = folder / "data" / name;
    std::map<std::string, std::string> pages;
    seconds menu_load_time = 0.5s;
    startup_services services{home};
};

TEST_F(start_up, goes_straight_to_the_menu_and_keeps_one_reminder) {
    // A name that climbs out of the data folder is treated as if no data file were wanted: the
    // menu comes up and no request is sent.
    for (const char* data_file : {"", "../outside"}) {
        store.set_chksum("data_file", data_file);
        launch();
        EXPECT_EQ(text("txt_version"), "فصل نهم نسخه ی7.4");
        run(1);
        EXPECT_EQ(text("txt_download_percent"), "در حال بارگذاری... 40%");
        run(1);
        EXPECT_TRUE(in_menu());
    }
    EXPECT_EQ(store.GetInt("must_sign", 0), 1);
    EXPECT_THAT(devices.http.sent, testing::IsEmpty());
    // Two launches leave one reminder, and the store's NotificationId names the one that remains.
    ASSERT_EQ(devices.notifications.scheduled.size(), 1u);
    EXPECT_EQ(devices.notifications.scheduled.at(store.GetInt("NotificationId", 0)).delay, 72h);
}

TEST_F(start_up, loads_with_a_file_that_is_right_or_cannot_be_checked) {
    // A missing page (404) and a reply that names no size both let the game load, as the file
    // cannot be checked. " 4\n" is read as 4 despite the blanks, the size of "data".
    for (const char* reply : {static_cast<const char*>(nullptr), "select file", " 4\n"}) {
        if (reply)
            pages[size_page] = reply;
        launch_with_file("data");
        EXPECT_EQ(text("txt_download_percent"), "در حال آماده سازی....");
        EXPECT_FALSE(shown("btn_download") || shown("btn_ignore"));
        run(3);
        EXPECT_TRUE(in_menu());
    }
    // One size request for each of the three launches.
    EXPECT_EQ(devices.http.sent.size(), 3u); // and no update check
}

TEST_F(start_up, downloads_a_missing_file_and_relaunches) {
    pages[update_page] = "7.41";
    launch_with_file(std::nullopt);
    EXPECT_EQ(text("txt_download_percent"), "فایل دیتا موجود نیست");
    EXPECT_FALSE(shown("btn_ignore"));
    tap("open_first_store");
    tap("close");
    store.set_chksum("link_rating", "https://shop.test/rate");
    tap("nazar");
    EXPECT_EQ(store.GetInt("nazar", 0), 1);
    EXPECT_THAT(devices.links.opened,
                testing::ElementsAre("https://host.test/contact.html", "https://shop.test/rate"));

    // pages has no "/" yet, so the connection check gets a 404 and the download does not begin.
    // Once "/" is there, the check passes and the missing file itself makes the download fail.
    tap("btn_download");
    EXPECT_EQ(text("txt_download_percent"), "دسترسی به اینترنت نیاز است");
    EXPECT_TRUE(shown("btn_download"));
    EXPECT_FALSE(shown("btn_ignore"));
    pages["/"] = "home";
    tap("btn_download");
    ASSERT_TRUE(eventually([&] { return text("txt_status_time") == "دانلود شکست خورد"; }));
    EXPECT_TRUE(shown("btn_download"));
    EXPECT_FALSE(shown("btn_ignore") || shown("btn_pause"));
    // The pause shows before the server has sent a byte, and holds the file back until it is undone.
    std::promise<void> answered;
    devices.http.answer = [this, waiting = answered.get_future().share()](const http_request& asked) {
        // Only the file's own request is held. If the connection check waited as well, the
        // download would not start and there would be no pause button to tap.
        if (asked.url.ends_with("/dl/" + name))
            waiting.wait();
        return asked.url.ends_with("/") ? http_reply{200, "home", 4} : http_reply{200, "data", 4};
    };
    tap("btn_download");
    EXPECT_EQ(caption("btn_pause"), "توقف");
    tap("btn_pause");
    run(0.1f);
    EXPECT_EQ(caption("btn_pause"), "ادامه");
    answered.set_value();
    run(1);
    EXPECT_EQ(caption("btn_pause"), "ادامه");
    EXPECT_FALSE(std::filesystem::exists(file) && contents(file) == "data");
    tap("btn_pause");
    ASSERT_TRUE(eventually([&] { return text("txt_status_time") == "دانلود تکمیل شد"; }));
    EXPECT_EQ(contents(file), "data");
    // The relaunch comes between 1.7 and 2.1 seconds after the download is reported complete.
    run(1.7f);
    EXPECT_FALSE(devices.lifecycle.relaunch_requested());
    run(0.4f);
    EXPECT_TRUE(devices.lifecycle.relaunch_requested());
}

TEST_F(start_up, lets_a_wrong_file_be_ignored_and_relaunches_only_if_the_menu_never_comes) {
    // The size page gives no size that matches, so the file counts as wrong. 7.39 must not open
    // the update panel against game version 7.4; read as a number it is the smaller one.
    pages = {{size_page, "no number"}, {update_page, "7.39"}};
    for (const bool menu_hangs : {false, true}) {
        // After btn_ignore the test runs 23 seconds: a menu that loads in 1 second arrives and
        // there is no relaunch, while one that needs 60 has not arrived and the relaunch must have
        // come.
        menu_load_time = menu_hangs ? 60s : 1s;
        launch_with_file("data");
        EXPECT_EQ(text("txt_download_percent"), "فایل دیتا با فایل درون سرور مطابقت ندارد");
        EXPECT_FALSE(shown("panel_update"));
        tap("btn_ignore");
        run(23);
        EXPECT_EQ(devices.lifecycle.relaunch_requested(), menu_hangs);
    }
}

TEST_F(start_up, waits_when_there_is_nowhere_to_keep_the_file) {
    // A plain file takes the name of the data folder, so the folder cannot be created.
    // launch_with_file() is not used, as its own create_directories would throw here.
    std::ofstream(folder / "data") << "a file in the folder's place";
    store.set_chksum("data_file", "main");
    launch();
    run(5);
    EXPECT_EQ(text("txt_download_percent"), "اخطار:عدم دسترسی به حافظه");
    tap("exitgame");
    EXPECT_TRUE(devices.lifecycle.quit_requested());
}

TEST_F(start_up, has_a_loading_screen_that_lasts_as_long_as_the_load) {
    load_mngr::create(home).Starter();
    // The load takes 0.5 seconds, so the loading screen is still up at 0.3 and gone after one more
    // second.
    run(0.3f);
    EXPECT_EQ(text("txt_msg_result"), "در حال بارگذاری... 40%");
    run(1);
    EXPECT_TRUE(in_menu());
    EXPECT_FALSE(shown("loading"));
}

} // namespace
} // namespace vx
