/*
 * Builds the start-up screen in one go and keeps pointers to the widgets that change later. The
 * pointers have no value until attached() has run, so an owner may use them only once the view is
 * added. Most widgets start hidden, and game_data_chk shows them as its checks and download
 * proceed.
 */
#include "startup/start_up_view.h"

#include "engine/device/app_lifecycle.h"
#include "engine/world.h"
#include "match/splash.h"
#include "online/outside_links.h"

namespace vx {

using namespace ui;

void start_up_view::attached() {
    add<splash>();
    txt_version = &add<label>().named("txt_version").muted().anchored(anchor::top_right).margin(20);
    add_status();
    add_side_buttons();
    add_update_panel();
}

void start_up_view::add_status() {
    auto& status = add<column>()
                       .anchored(anchor::bottom)
                       .width(900)
                       .height(200)
                       .justify(align::center)
                       .margin({.bottom = 20});
    txt_download_percent = &status.add<label>().named("txt_download_percent").heading().centered();
    // Hidden until there is progress to show: a download, a finished check or the loading of the
    // menu.
    sld = &status.add<progress_bar>().named("sld").width(640).align_self(align::center).visible(false);
    txt_status_time = &status.add<label>().named("txt_status_time").muted().centered();

    auto& choices = status.add<row>().justify(align::center);
    // These three get no action here; game_data_chk sets their on_tap. It shows the first when the
    // file is missing or differs, the second while a download runs and the third only when the
    // sizes differ.
    btn_download =
        &choices.add<button>("btn_download", "دانلود فایل دیتا").primary().width(220).visible(false);
    // This text is only the first one: during a download it changes with the paused state.
    btn_pause = &choices.add<button>("btn_pause", "توقف").width(220).visible(false);
    btn_ignore = &choices.add<button>("btn_ignore", "ورود بدون تایید").width(220).visible(false);
}

void start_up_view::add_side_buttons() {
    // Stays hidden while the start-up runs by itself, and appears when wait_for_player() is
    // called.
    side_buttons = &add<row>().anchored(anchor::top_left).margin(16).visible(false);
    // The link is captured by value, because the button keeps the inner function long after this
    // helper has returned.
    const auto add_link = [this](const char* name, const char* text, outside_link link) {
        side_buttons->add<button>(name, text, [this, link] { open_link(world(), link); })
            .font_size(theme::caption);
    };
    add_link("open_messenger", "پشتیبانی", outside_link::messenger);
    add_link("open_social", "صفحه‌ی ما", outside_link::social);
    add_link("open_web", "وب‌سایت", outside_link::web);
    side_buttons->add<button>("nazar", "ثبت نظر", [this] { nazar(world()); }).font_size(theme::caption);
    side_buttons->add<button>("exitgame", "خروج", [this] { world().service<app_lifecycle>().quit(); })
        .danger()
        .font_size(theme::caption);
}

void start_up_view::add_update_panel() {
    // The closing function captures this and reads panel_update only when tapped, by which time
    // the assignment around it is done.
    panel_update = &add<dialog>("panel_update", "نسخه‌ی جدید", [this] {
                        panel_update->hide();
                    }).visible(false);
    panel_update->body().add<label>(
        "نسخه‌ی جدیدی از بازی منتشر شده است. آن را از یکی از فروشگاه‌ها دریافت کنید.");
    const auto add_store = [this](const char* name, const char* text, outside_link link) {
        // Opening a store leaves the panel up, so the player can come back and choose the other
        // one.
        panel_update->add_button(name, text, [this, link] { open_link(world(), link); }).primary();
    };
    add_store("open_first_store", "فروشگاه اول", outside_link::first_store);
    add_store("open_second_store", "فروشگاه دوم", outside_link::second_store);
}

} // namespace vx
