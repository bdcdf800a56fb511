/*
 * Takes the player from launch to the menu, by way of a data file when one is configured. start()
 * builds the view and the file's name, then chk_data_validate() either compares the file's size
 * with the host's or leaves the player with buttons. A download is begun by a routine but followed
 * by update(), which polls the manager every frame and relaunches the app once the file is
 * complete. All roads to the menu end in loadingprp(), which keeps this object alive across the
 * scene change and then destroys it.
 */
#include "startup/game_data_chk.h"

#include <algorithm>
#include <charconv>

#include <fmt/core.h>

#include "core/safe_calculator.h"
#include "engine/device/app_lifecycle.h"
#include "engine/device/device_info.h"
#include "engine/log.h"
#include "engine/scene_loader.h"
#include "engine/world.h"
#include "match/load_mngr.h"
#include "protocol/contacts.h"
#include "protocol/server_address.h"
#include "protocol/web_api.h"
#include "startup/download/connection_checker.h"
#include "startup/download/download_manager.h"
#include "startup/start_up_view.h"

namespace vx {
namespace {

constexpr seconds restart_delay = 2s, longest_unverified_load = 20s;

// Accepts only text that is a number to its last character: "12" gives 12, while "12x" and an
// empty text give nothing.
template <class Number>
std::optional<Number> parse_number(std::string_view text) {
    text = trim_blanks(text);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

// The name comes from the server, and becomes part of a path.
bool is_plain_word(std::string_view name) {
    // Slashes and dots are refused, so the name cannot lead out of the data folder. An empty name
    // passes, which is why start() tests for that separately. The letter is taken as unsigned char
    // because std::isalnum is undefined for negative values.
    return std::ranges::all_of(
        name, [](unsigned char letter) { return std::isalnum(letter) || letter == '_' || letter == '-'; });
}

} // namespace

// Both are defined here because the header only declares DownloadManager, and the unique_ptr needs
// the whole type to destroy it.
game_data_chk::game_data_chk() = default;
game_data_chk::~game_data_chk() = default;

void game_data_chk::start() {
    auto& store = world().service<safeCalculator>();
    const auto& device = world().service<device_info>();
    store.set_chksum("must_sign", 1);

    view = ui::mount(self(), "start_up", ui::layer::top).add<start_up_view>();
    // The routine is kept in a slot, unlike those given to run(), so that ignore_valid_obb() can
    // stop it.
    view->btn_download->on_tap = [this] { download_start.restart(download_obb()); };
    view->btn_ignore->on_tap = [this] { ignore_valid_obb(); };
    view->btn_pause->on_tap = [this] { pause_dl(); };

    const auto version = "فصل نهم نسخه ی" + device.app_version;
    const auto data_file = store.GetString("data_file", "");
    if (!is_plain_word(data_file))
        log_warning(world(), "The setting data_file is not a plain word, and is ignored");
    if (data_file.empty() || !is_plain_word(data_file)) {
        view->txt_version->text(version);
        run(loadingprp(menu_scene, 0s));
        return;
    }

    // Holds through the check and the download; loadingprp() takes it back.
    world().service<app_lifecycle>().keep_screen_on = true;
    view->txt_version->text(fmt::format("{} کد: {}", version, device.version_code));
    // With data_file "main", version code 12 and package "a.b" this gives "main.12.a.b.obb". A new
    // version code therefore looks for a new file, and the same name is used for the size query
    // and the download.
    file_name = fmt::format("{}.{}.{}.obb", data_file, device.version_code, device.package_name);
    expPath = device.profile_folder / "data";
    chk_data_validate();
}

void game_data_chk::chk_data_validate() {
    switch (checkOBBFile()) {
    case file_state::no_storage:
        log_info(world(), "External Storage is not available");
        wait_for_player("اخطار:عدم دسترسی به حافظه");
        break;
    case file_state::missing:
        view->btn_download->show();
        wait_for_player("فایل دیتا موجود نیست");
        break;
    case file_state::present:
        run(chk_file_size());
    }
}

// Creates the folder first, so a failure there means the storage cannot be used, while a folder
// that already exists is no error. Anything but a regular file under the name counts as missing.
game_data_chk::file_state game_data_chk::checkOBBFile() {
    std::error_code error;
    std::filesystem::create_directories(expPath, error);
    if (error)
        return file_state::no_storage;
    log_info(world(), "expPath " + expPath.string());
    const bool present = std::filesystem::is_regular_file(expPath / file_name, error);
    log_info(world(), present ? "Main " + file_name : "mainPath not available");
    return present ? file_state::present : file_state::missing;
}

// Only a size that differs holds the player back. When the host cannot be reached, or answers that
// it cannot tell, the file is accepted unverified and the menu loads. The comparison covers the
// length alone, not the content.
routine game_data_chk::chk_file_size() {
    const auto path = fmt::format("{}?filename={}", web_script::file_size, file_name);
    const auto reply = co_await ask_host(path);
    std::error_code gone;
    if (!reply.ok()) {
        view->txt_download_percent->text("فایل دیتا موجود است. اما به علت خطای شبکه قادر به تایید نیستیم");
    } else if (reply.body == "select file") {
        // An unreadable answer counts as 0, and a file that has vanished gives the largest
        // uintmax_t, so those two do not match each other and the download is offered.
        view->txt_download_percent->text("قادر به تایید فایل دیتا از سرور نیستیم");
    } else if (parse_number<std::uintmax_t>(reply.body).value_or(0) ==
               std::filesystem::file_size(expPath / file_name, gone)) {
        view->txt_download_percent->text("فایل دیتا تایید شد.");
    } else {
        view->btn_download->show();
        view->btn_ignore->show();
        wait_for_player("فایل دیتا با فایل درون سرور مطابقت ندارد");
        co_return;
    }
    view->sld->value(1).show();
    run(loadingprp(menu_scene, 1s));
}

// The common end of each branch that cannot go on by itself. It also asks for a newer version,
// since the player now has time to see the answer.
void game_data_chk::wait_for_player(std::string_view message) {
    view->txt_download_percent->text(message);
    view->side_buttons->show();
    chkupdateavaible();
}

void game_data_chk::chkupdateavaible() {
    if (!update_checked)
        run(uptavaible());
}

// Only an answer counts: after a failure a later check asks again.
routine game_data_chk::uptavaible() {
    const auto* host = world().find_service<server_address>();
    const auto path = fmt::format("{}?stuff={}&sckey={}", web_script::main, web_operation::newest_version,
                                  host ? url_escape(host->keys.main) : "");
    const auto reply = co_await ask_host(path);
    if (!reply.ok())
        co_return;
    // Set after a good reply even if its number cannot be read, so at most one such answer is
    // acted on unless two requests overlap.
    update_checked = true;
    // Versions compare as plain numbers: 1.4 against 1.5 shows the panel. If either text is not
    // wholly a number, the panel stays hidden.
    const auto newest = parse_number<float>(reply.body);
    const auto own = parse_number<float>(world().service<device_info>().app_version);
    if (newest && own && *own < *newest)
        view->panel_update->show();
}

// The path is taken by value, so the coroutine owns its copy while it is suspended.
task<http_reply> game_data_chk::ask_host(std::string path) {
    const auto* host = world().find_service<server_address>();
    const auto request = http_request::get(host ? host->web + path : "");
    co_return co_await world().service<http_client>().fetch(request);
}

routine game_data_chk::download_obb() {
    if (const bool online = co_await ConnectionChecker::GetConnectionStatus(world()); !online) {
        view->txt_download_percent->text("دسترسی به اینترنت نیاز است");
        co_return;
    }
    // This replaces a manager left over from a failed or cancelled attempt, and with it the old
    // outcome that update() kept showing.
    downloader = std::make_unique<DownloadManager>(world());
    downloader->DownloadFileAsync(world().service<server_address>().web + web_script::downloads + file_name,
                                  expPath, DownloadMode::Resumable, file_name, true);
    // With the ignore button gone, the menu cannot be loaded from here while the file is being
    // written.
    view->btn_download->hide();
    view->btn_ignore->hide();
    view->btn_pause->show();
    is_downloading = true;
}

// A failed or cancelled manager stays until the next press of the download button, and its outcome is
// shown again every frame.
void game_data_chk::update(float) {
    if (!downloader)
        return;
    // A copy of one moment, so the tests below agree with each other.
    const auto status = downloader->status();
    if (is_downloading)
        show_download(status);
    view->btn_pause->text(status.Paused ? "ادامه" : "توقف");
    if (status.IsDownloadCancelled || status.IsDownloadFailed) {
        end_download(status.IsDownloadFailed ? "دانلود شکست خورد" : "دانلود لغو شد");
        view->btn_download->show();
    } else if (status.IsDownloadComplete) {
        end_download("دانلود تکمیل شد");
        // Dropping the manager makes update() return early from the next frame on. Otherwise every
        // frame until the relaunch would start another reset_with_time().
        downloader.reset();
        run(reset_with_time(restart_delay));
    }
}

void game_data_chk::show_download(const download_status& status) {
    // A Progress of 37 puts the bar at 0.37, and 5242880 bytes print as 5.0.
    view->sld->value(float(status.Progress) / 100).show();
    view->txt_download_percent->text(fmt::format(
        " زمان باقی مانده: {}حجم باقی مانده:  {:.1f}/{:.1f}  {}%", status.GetRemainingTimeFormatedString(),
        status.DataDownloaded / megabyte, status.FileSize / megabyte, status.Progress));
    view->txt_status_time->text(status.GetDownloadSpeedStringFormated());
}

// Clearing the flag stops show_download(), so the last progress stays on screen beside the
// outcome. It may run many times for one failure, and repeating it changes nothing.
void game_data_chk::end_download(std::string_view outcome) {
    is_downloading = false;
    view->txt_status_time->text(outcome);
    view->btn_pause->hide();
}

void game_data_chk::pause_dl() {
    if (downloader)
        downloader->SwitchPause();
}

// Loads the menu with a file whose size did not match. The download routine may still be waiting
// for its connection check, and stopping it keeps a download from starting under the loading menu.
void game_data_chk::ignore_valid_obb() {
    // A second tap would start a second load of the menu.
    download_start.stop();
    view->btn_download->hide();
    view->btn_ignore->hide();
    run(loadingprp(menu_scene, 0s));
    // Runs beside the load, because a file that differs may keep the menu from ever arriving.
    run(chk_scne_loaded());
}

// The menu's arrival ends this scene, and the guard with it.
routine game_data_chk::chk_scne_loaded() {
    // Twenty waits of one second, then restart_delay: the app relaunches about 22 seconds after
    // the tap if this object still exists.
    for (int left = int(longest_unverified_load.count()); left > 0; --left)
        co_await wait_real(1s);
    run(reset_with_time(restart_delay));
}

routine game_data_chk::reset_with_time(seconds delay) {
    co_await wait_real(delay);
    world().service<app_lifecycle>().relaunch();
}

// The delay comes on top of a fixed second: 0s waits one second, and the 1s used after a check
// leaves its result two seconds before loading begins.
routine game_data_chk::loadingprp(int numlvl, seconds delay) {
    view->txt_download_percent->text("در حال آماده سازی....");
    co_await wait_real(delay + 1s);

    // The screen stays until the next scene is whole.
    self().keep_across_scenes();
    world().service<app_lifecycle>().keep_screen_on = false;
    auto& scenes = world().scenes();
    // One pass a frame until the loader is done, so the text and the bar follow its progress.
    for (scenes.load(numlvl); scenes.loading(); co_await next_frame()) {
        view->txt_download_percent->text(loading_text(scenes.progress()));
        view->sld->value(scenes.progress()).show();
    }
    // Having been kept across scenes, this object does not go with the old one and must be removed
    // by hand. That also ends the guard of chk_scne_loaded().
    self().destroy();
}

} // namespace vx
