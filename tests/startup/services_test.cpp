/*
 * Checks error reports, the connection kind and adverts by what is sent, written or shown. Reports
 * are judged by the requests in devices.http.sent and by two text files in the profile folder,
 * adverts by the rewards and texts gathered in heard. slow_network keeps the callbacks it is given
 * until the test calls answer() or close, so a test decides in which order loads fail or succeed
 * and adverts end. Numbers in the store act as switches and have to be set before the call they
 * are to steer.
 */
#include "engine/ui/ui.h"
#include "startup/download/connection_checker.h"
#include "startup/player_device.h"
#include "startup/startup_services.h"

namespace vx {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

using reports = player_device;

TEST_F(reports, upload_each_error_once_and_only_when_switched_on) {
    error_logger logger(home);
    log_error(home, "before the switch");
    store.set_chksum("pl_send_error", 1);
    log_warning(home, "only a warning");
    log_info(home, "only a line");
    for (const auto kind : {log_type::Assert, log_type::Warning, log_type::Log})
        logger.HandleLog("not an error", "here", kind);
    for (int twice = 0; twice < 2; ++twice)
        log_error(home, "a & b");
    // One request in all: the error before the switch, the warning, the info line, the three other
    // kinds and the repeat of "a & b" add none.
    ASSERT_EQ(devices.http.sent.size(), 1u);
    EXPECT_EQ(devices.http.sent[0].url, "https://host.test/vantorix_log.php");
    // The body is form-encoded: a space becomes + and & becomes %26, so the text cannot be taken
    // for the next field.
    EXPECT_THAT(devices.http.sent[0].body, testing::StartsWith("logString=a+%26+b&stackTrace="));
    // The calls that led to the line go with it.
    EXPECT_THAT(devices.http.sent[0].body, Not(HasSubstr("stackTrace=&")));
    EXPECT_THAT(devices.http.sent[0].body, HasSubstr("&type=Error&apiKey=logkey&deviceModel="));

    // The same text from elsewhere is another error; an exception of the same text and stack is too.
    logger.HandleLog("a & b", "elsewhere", log_type::Error);
    logger.HandleLog("a & b", "elsewhere", log_type::Error);
    logger.HandleLog("a & b", "elsewhere", log_type::Exception);
    // One from before, one for the new stack and one for the new type; the repeated Error in
    // between is dropped.
    EXPECT_EQ(devices.http.sent.size(), 3u);
    EXPECT_THAT(devices.http.sent[2].body, HasSubstr("&type=Exception&"));
    // With this switch on, an error that was already sent goes out again.
    store.set_chksum("special_log", 1);
    logger.HandleLog("a & b", "elsewhere", log_type::Error);
    EXPECT_EQ(devices.http.sent.size(), 4u);
}

TEST_F(reports, go_into_the_profile_and_notice_a_run_that_died) {
    const auto crashes = folder / "reports/crashes.txt", errors = folder / "reports/errors.txt";
    store.set_chksum("player_uniqe_code", "code7");
    {
        // The block ends this run in the regular way, through the destructor of services. That is
        // why no "crashed" is found for it further down.
        startup_services services(home);
        log_error(home, "first error");
        home.service<CrashReportInit>().LogMessage("opened the armory");
        services.report_fatal(std::runtime_error("the end"));
    }
    EXPECT_THAT(contents(errors),
                AllOf(HasSubstr("first error"), HasSubstr("email: null"), HasSubstr("GameVersion: 7.4")));
    EXPECT_THAT(contents(crashes), AllOf(HasSubstr("Exception: the end"), HasSubstr("user: code7"),
                                         HasSubstr("> opened the armory")));

    // The first error was written with no value set, so the error file is on until this is 0.
    store.set_chksum("pl_send_crashrep_error", 0);
    // Stays alive while next_run is built on the same folder. To next_run that looks like a
    // process that died, since the destructor that marks a regular end has not run.
    const startup_services never_closed(home);
    log_error(home, "second error");
    EXPECT_THAT(contents(errors), Not(HasSubstr("second error")));
    EXPECT_THAT(contents(crashes), Not(HasSubstr("crashed")));
    const startup_services next_run(home);
    EXPECT_THAT(contents(crashes), HasSubstr("crashed"));
}

TEST_F(reports, a_test_report_is_sent_before_the_app_ends) {
    const auto file = folder / "reports/errors.txt";
    profile_reports service(file);
    TraceError errors(home, service);
    // Nothing is run or pumped afterwards, so the report must be in the file by the time this call
    // returns.
    errors.LoadGameData();
    EXPECT_THAT(contents(file), HasSubstr("Exception: Test exception triggered."));
    EXPECT_TRUE(devices.lifecycle.quit_requested());
}

using connection = player_device;

TEST_F(connection, kind_follows_the_network) {
    for (const auto& [kind, type] : {std::pair(network_kind::local, ConnectionType::WIFI),
                                     {network_kind::carrier, ConnectionType::MOBILENET},
                                     {network_kind::none, ConnectionType::NOTREACHABLE}}) {
        devices.network.kind = kind;
        EXPECT_EQ(ConnectionChecker::GetConnectionType(home), type);
    }
}

// Answers only when the test says so.
struct slow_network final : advert_network {
    void load(advert_kind kind, std::function<void(advert_reply)> done) override {
        loads.emplace_back(kind, done);
    }
    void show(const advert& loaded, std::function<void(advert_ending)> closed) override {
        ++shown;
        shown_id = loaded.id;
        close = closed;
    }
    void answer(bool has_advert) {
        // loads is emptied before the callbacks run. A callback may ask for another load, for
        // example after a failure; that one waits for the next answer(), and the list being walked
        // does not change.
        for (const auto& [kind, done] : std::exchange(loads, {}))
            done(has_advert ? advert_reply{advert{kind, "ad7", kind == advert_kind::banner ? "\x89PNG" : "",
                                                  [this] { ++clicked; }, "zone9"}}
                            : advert_reply{.error = "no fill"});
    }

    std::vector<std::pair<advert_kind, std::function<void(advert_reply)>>> loads;
    // Holds the callback of the latest advert shown; an earlier one is overwritten.
    std::function<void(advert_ending)> close;
    int shown = 0, clicked = 0;
    std::string shown_id;
};

struct advertising : player_device {
    // Switches the first network on. The second stays off for reward videos until a test sets
    // vexrota_reward to 1.
    advertising() { store.set_chksum("pomlint_reward", 1); }
    void listen(adverts& to) {
        to.on_reward.subscribe(*this, [this] { heard.push_back("reward"); });
        to.on_message.subscribe(*this, [this](const std::string& text) { heard.push_back(text); });
    }

    slow_network first, second;
    std::vector<std::string> heard;
};

TEST_F(advertising, shows_one_advert_for_one_wish) {
    advert_broker broker(home, first, second);
    broker.show_normalad();
    EXPECT_EQ(first.shown, 0);
    for (const int wishes : {1, 2}) {
        first.answer(true);
        first.close({});
        // After an advert is closed the next one is fetched in advance. It is held and not shown,
        // as no wish is open, so the count stays equal to the wishes.
        first.answer(true);
        EXPECT_EQ(first.shown, wishes);
        broker.show_normalad();
    }
}

TEST_F(advertising, falls_back_only_to_a_network_that_is_switched_on) {
    advert_broker broker(home, first, second);
    listen(broker);
    broker.show_normalad();
    // Both wishes now wait at the first network, so the one answer(false) below fails them
    // together. The reward video may not go on to the second network and ends with no_video.
    broker.request_reward_video();
    first.answer(false);
    // The full-screen advert goes on to the second network all the same.
    ASSERT_EQ(second.loads.size(), 1u);
    EXPECT_EQ(second.loads[0].first, advert_kind::interstitial);
    second.answer(false);
    EXPECT_THAT(std::exchange(heard, {}), ElementsAre(advert_text::no_video));

    store.set_chksum("vexrota_reward", 1);
    broker.request_reward_video();
    first.answer(false);
    second.answer(false);
    // With the second network switched on, a wish that fails at both of them gives no text.
    EXPECT_THAT(heard, IsEmpty());
    broker.request_reward_video();
    first.answer(false);
    second.answer(true);
    second.close({.rewarded = true});
    // preparing comes only once an advert has been found, as the silent round before shows. The
    // cancelled text follows the reward even when the video was watched to its end.
    EXPECT_THAT(heard, ElementsAre(advert_text::preparing, "reward", advert_text::cancelled));
}

// A wish is over once the advert fetched for it loads and is shown. A wish met from an advert
// already held stays open while that advert shows, and only then does a failed showing go to the
// second network.
TEST_F(advertising, a_failed_showing_falls_back_only_while_its_wish_stands) {
    store.set_chksum("vexrota_reward", 1);
    advert_broker broker(home, first, second);
    broker.request_reward_video();
    first.answer(true);
    first.close({.error = "gone"}); // shown as it loaded: the wish was over
    EXPECT_THAT(second.loads, IsEmpty());

    // Answers the fetch that followed the close above, so the next wish finds an advert ready.
    first.answer(true);
    broker.request_reward_video();
    first.close({.error = "gone"}); // shown from the advert held: the wish stood
    ASSERT_EQ(second.loads.size(), 1u);
    EXPECT_EQ(second.loads[0].first, advert_kind::rewarded);
}

TEST_F(advertising, a_wish_made_while_its_advert_shows_stands_until_the_advert_ends) {
    store.set_chksum("vexrota_reward", 1);
    advert_broker broker(home, first, second);
    broker.request_reward_video();
    first.answer(true);
    broker.request_reward_video();
    EXPECT_THAT(first.loads, IsEmpty()) << "nothing is loaded while an advert shows";
    // The first wish ended when its advert loaded, so this fallback belongs to the second one,
    // made during the showing.
    first.close({.error = "gone"});
    ASSERT_EQ(second.loads.size(), 1u);
    EXPECT_EQ(second.loads[0].first, advert_kind::rewarded);
}

TEST_F(advertising, the_second_networks_full_screen_advert_is_shown_as_it_is_fetched_and_only_then) {
    store.set_chksum("vexrota_reward", 1);
    // With the first network off, full-screen adverts go straight to the second.
    store.set_chksum("pomlint_reward", 0);
    advert_broker broker(home, first, second);
    broker.show_normalad();
    second.answer(false);
    EXPECT_EQ(second.shown, 0);
    broker.show_normalad();
    ASSERT_EQ(second.loads.size(), 1u) << "a failed fetch leaves nothing ready";
    second.answer(true);
    EXPECT_EQ(second.shown, 1);
    broker.show_normalad();
    EXPECT_EQ(second.shown, 1) << "the one shown is not shown again";
    // answer() emptied the list, so this load is newer than the advert just shown: the last wish
    // started a fetch of its own.
    EXPECT_EQ(second.loads.size(), 1u);
}

TEST_F(advertising, rewards_only_a_house_panel_that_was_sat_out) {
    const startup_services services(home);
    auto& service = home.service<adverts>();
    listen(service);
    service.request_reward_video();
    // The finish button opens between 4.5 and 5.2 seconds, as this run and the longer one below
    // show.
    run(4.5f);
    EXPECT_FALSE(screen.find("advert_finish")->enabled());
    tap("advert_cancel");

    service.request_reward_video();
    // A wish made while the panel is open adds nothing: heard has a single preparing for the two
    // calls.
    service.request_reward_video();
    run(5.2f);
    tap("advert_finish");
    EXPECT_FALSE(shown("house_advert"));
    EXPECT_THAT(
        heard, ElementsAre(advert_text::preparing, advert_text::cancelled, advert_text::preparing, "reward"));
}

TEST_F(advertising, a_banner_fills_its_picture_or_hides_it) {
    std::vector<std::string> lines;
    devices.log.on_line.subscribe(*this, [&](log_level, std::string_view line) { lines.emplace_back(line); });
    advert_broker broker(home, first, second);
    myvexrota banners(home, second, broker);
    // False as long as the screen has no banner picture; the same call is true once one is added.
    EXPECT_FALSE(banners.chkimgbanneravaible());
    auto& picture = screen.root(ui::layer::screen).add<ui::picture>("old").named("banner").size(100);
    EXPECT_TRUE(banners.chkimgbanneravaible());
    banners.imgbanner = picture;

    banners.request_banner_ad();
    second.answer(true);
    EXPECT_TRUE(picture.shown());
    // The tap is passed on to the click function that came with the advert, which is what counts
    // clicked.
    picture.on_tap();
    EXPECT_EQ(second.clicked, 1);
    banners.request_banner_ad();
    second.answer(false);
    EXPECT_FALSE(picture.shown());
    EXPECT_THAT(lines, ElementsAre("On Response ad7", "onOpenAd zone9", "Error no fill"));
}

TEST_F(advertising, the_second_networks_video_is_shown_as_fetched_last_and_with_none_the_network_says_why) {
    advert_broker broker(home, first, second);
    listen(broker);
    // Nothing has been fetched, yet the broker calls show() all the same. The network's error then
    // becomes the end of the message to the player.
    broker.show_reward_vid();
    ASSERT_EQ(second.shown, 1);
    EXPECT_EQ(second.shown_id, "");
    second.close({.error = "no such advert"});
    EXPECT_THAT(std::exchange(heard, {}),
                ElementsAre(advert_text::preparing, std::string(advert_text::failed) + "no such advert"));

    store.set_chksum("vexrota_reward", 1);
    store.set_chksum("pomlint_reward", 0);
    broker.request_reward_video();
    second.answer(true);
    second.close({.rewarded = true});
    heard.clear();
    // The same video again, once it has been shown.
    broker.show_reward_vid();
    // One showing without a fetched video, one as the requested video arrived, and one repeat of
    // that video.
    EXPECT_EQ(second.shown, 3);
    EXPECT_EQ(second.shown_id, "ad7");
}

} // namespace
} // namespace vx
