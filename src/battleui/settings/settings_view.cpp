/*
 * Builds the panel of settings controls and ties it both ways to a geraphic_setting. When the
 * widget is attached, it creates the cards, switches and sliders and writes pointers to them into
 * the settings object, which can then show values through them. Input goes the other way: a
 * control's callback calls a member of that object. The view keeps no setting of its own. The
 * settings object must outlive it, because the view and its callbacks reach it through a
 * reference.
 */
#include "battleui/settings/settings_view.h"

#include "battleui/section_card.h"
#include "engine/ui/ui.h"
#include "engine/world.h"

namespace vx {

using namespace ui;

settings_view::settings_view(geraphic_setting& settings) : settings(settings) {}

void settings_view::attached() {
    arrange_as(flow::row).align_items(align::stretch).gap(theme::gap);

    // Kept in a member because add_quality and add_post_levels fill the same card and other code
    // may add switches to it. It is null until the widget is attached.
    graphics = &add<section_card>("گرافیک", "screen").grow(1.25f).gap(4);
    graphics->add<label>("کیفیت تصویر", theme::caption).muted();
    add_quality();
    graphics->add<label>("جلوه‌ی تصویر", theme::caption).muted();
    add_post_levels();
    settings.toggle_bloom = &add_switch(*graphics, "bloom", "درخشش نور", &geraphic_setting::change_bloom);
    settings.toggle_weather =
        &add_switch(*graphics, "active_weather", "آب و هوا", &geraphic_setting::change_weather);
    settings.toggle_dust = &add_switch(*graphics, "dust", "گرد و غبار", &geraphic_setting::change_dust);
    // Its action is attached when the stored value is shown.
    settings.toggle_vsync_lock = &graphics->add<toggle>("vsync_lock", "قفل نرخ فریم با صفحه");

    auto& others = add<column>().grow();
    auto& sound = others.add<section_card>("صدا", "speaker").grow();
    settings.slider_music =
        &add_slider(sound, "musicvol", "موسیقی", 0, 1, 1, 0.05f, &geraphic_setting::setmusicvol);
    settings.slider_effect = &add_slider(sound, "effectvol", "جلوه‌های صوتی", 0, 1, 1, 0.05f,
                                         &geraphic_setting::seteffectvol);
    // The flag is read once, here, so it has to be set before the view is attached. Without it the
    // four pointers of the camera card stay null.
    if (!settings.must_set_movement)
        return;
    auto& controls = others.add<section_card>("حرکت دوربین", "joystick").grow();
    settings.toggle_touch =
        &add_switch(controls, "touchavaible", "با کشیدن انگشت", &geraphic_setting::change_touch);
    settings.slider_touchspeed =
        &add_slider(controls, "speedtouch", "سرعت کشیدن", 5, 200, 100, 5, &geraphic_setting::settoucspeed);
    settings.toggle_joystick =
        &add_switch(controls, "joystickavaible", "با اهرم", &geraphic_setting::change_joystick);
    settings.slider_joyspeed =
        &add_slider(controls, "speedjoy", "سرعت اهرم", 10, 90, 30, 2, &geraphic_setting::setjoyspeed);
}

// Captions, button levels and marks are matched by position, so the captions must stay as many as
// quality_levels and img_btn_geraphic, and in the same order. The fourth caption finds mark 3,
// takes level 5, names its button quality_5 and puts its check icon into img_btn_geraphic[3].
void settings_view::add_quality() {
    auto& levels = graphics->add<panel>(surface::well).arrange_as(flow::row).padding(3).gap(4);
    std::size_t mark = 0;
    for (const char* caption : {"خیلی کم", "کم", "متوسط", "زیاد", "خیلی زیاد"}) {
        // The callback needs a copy of the level, since mark moves on with the loop and is gone
        // when the button is tapped.
        const int level = geraphic_setting::quality_levels[mark];
        auto& choice = levels.add<button>("quality_" + std::to_string(level), caption,
                                          [this, level] { settings.changegraphicsetting(level); });
        choice.quiet().grow();
        settings.img_btn_geraphic[mark++] = &choice.add<icon>("check", 18).named("mark").visible(false);
    }
}

void settings_view::add_post_levels() {
    auto& levels = graphics->add<panel>(surface::well).arrange_as(flow::row).padding(3).gap(4);
    // The toggle's own on or off value is dropped and only the level is passed on: tapping level 2
    // calls change_post(2) whether it was lit or not. Level 0 has its own call, as change_post
    // takes 1 to 3. The inner callback outlives this function and so copies the level.
    const auto add_level = [&](int level, const char* caption) -> toggle& {
        return levels.add<toggle>("post_" + std::to_string(level), caption, false, [this, level](bool) {
            level == 0 ? settings.reset_post() : settings.change_post(level);
        });
    };
    settings.toggle_reset = &add_level(0, "بدون جلوه");
    settings.toggle_beutify = &add_level(1, "شفاف");
    settings.toggle_post = &add_level(2, "گرم");
    settings.toggle_post_pro = &add_level(3, "سینمایی");
}

toggle& settings_view::add_switch(widget& to, const char* name, std::string caption,
                                  void (geraphic_setting::*change)()) {
    // The member called takes no argument, so the toggle's new state does not reach it; it has to
    // find the current value elsewhere and change that.
    return to.add<toggle>(name, std::move(caption), false, [this, change](bool) { (settings.*change)(); });
}

// A slider stands at the first run's value until a stored one is shown, since the first run sets the sound
// without it.
slider& settings_view::add_slider(widget& to, const char* name, std::string caption, float low, float high,
                                  float initial, float step, void (geraphic_setting::*set)(float)) {
    // The fixed caption width lets the sliders of one card begin at the same place.
    auto& line = to.add<row>();
    line.add<label>(std::move(caption)).one_line().width(140);
    return line.add<slider>(name, low, high, initial, [this, set](float value) { (settings.*set)(value); })
        .step(step)
        .grow();
}

} // namespace vx
