#include "battleui/settings/settings_view.h"

#include "battleui/section_card.h"
#include "core/safe_calculator.h"
#include "engine/ui/ui.h"
#include "engine/world.h"

namespace vx {

using namespace ui;

settings_view::settings_view(vx::world& in) : settings(in), store(in.service<safeCalculator>()) {}

void settings_view::attached() {
    arrange_as(flow::row).align_items(align::stretch).gap(theme::gap);

    graphics = &add<section_card>("گرافیک", "screen").grow(1.25f).gap(4);
    graphics->add<label>("کیفیت تصویر", theme::caption).muted();
    const std::vector<std::string> qualities{"خیلی کم", "کم", "متوسط", "زیاد", "خیلی زیاد"};
    graphics
        ->add<tabs>(
            "quality", qualities,
            [this](int index) { settings.changegraphicsetting(geraphic_setting::quality_levels[index]); })
        .value(settings.quality_index());
    graphics->add<label>("جلوه‌ی تصویر", theme::caption).muted();
    add_post_levels();
    add_switch(*graphics, "bloom", "درخشش نور");
    add_switch(*graphics, "active_weather", "آب و هوا");
    add_switch(*graphics, "dust", "گرد و غبار");
    add_switch(*graphics, "vsync_lock", "قفل نرخ فریم با صفحه", 1);

    auto& others = add<column>().grow();
    auto& sound = others.add<section_card>("صدا", "speaker").grow();
    add_slider(sound, "musicvol", "موسیقی", 0, 1, 0.05f);
    add_slider(sound, "effectvol", "جلوه‌های صوتی", 0, 1, 0.05f);
    auto& controls = others.add<section_card>("حرکت دوربین", "joystick").grow();
    add_switch(controls, "touchavaible", "با کشیدن انگشت");
    add_slider(controls, "speedtouch", "سرعت کشیدن", 10, 200, 5);
    add_switch(controls, "joystickavaible", "با اهرم");
    add_slider(controls, "speedjoy", "سرعت اهرم", 10, 90, 2);
}

void settings_view::add_post_levels() {
    auto& levels = graphics->add<panel>(surface::well).arrange_as(flow::row).padding(3).gap(4);
    int level = 0;
    for (const char* caption : {"بدون جلوه", "شفاف", "گرم", "سینمایی"}) {
        auto& choice = levels.add<button>("post_" + std::to_string(level), caption, [this, level] {
            level == 0 ? settings.reset_post() : settings.change_post(level);
        });
        choice.quiet().grow().each_frame([this, &choice, level] {
            choice.selected(store.GetInt("post", 0) == level && (level > 0 || store.GetInt("bloom", 0) != 1));
        });
        ++level;
    }
}

void settings_view::add_switch(widget& to, const char* key, std::string caption, int when_missing) {
    auto& control =
        to.add<toggle>(key, std::move(caption), false, [this, key](bool on) { settings.set_flag(key, on); });
    control.each_frame(
        [this, &control, key, when_missing] { control.value(store.GetInt(key, when_missing) == 1); });
}

void settings_view::add_slider(widget& to, const char* key, std::string caption, float low, float high,
                               float step) {
    auto& line = to.add<row>();
    line.add<label>(std::move(caption)).one_line().width(140);
    line.add<slider>(key, low, high, store.GetFloat(key, 0),
                     [this, key](float value) { settings.set_amount(key, value); })
        .step(step)
        .grow();
}

void open_settings_dialog(widget& over) {
    auto& holder = over.add<stack>();
    auto& window = holder.add<dialog>(
        "settings", "تنظیمات", [&holder] { holder.destroy(); }, settings_view::natural_width);
    window.body().add<settings_view>(over.world());
}

} // namespace vx
