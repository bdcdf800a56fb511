// The controls of the player's settings. The menu's and the battle's each belong to a settings object of
// their scene, which they show and which shows through them what it applies.
#pragma once

#include "battleui/settings/geraphic_setting.h"
#include "engine/ui/widget.h"

namespace vx {

class settings_view final : public ui::widget {
public:
    static constexpr float natural_width = 1040;

    // The camera controls only where the scene has them.
    explicit settings_view(geraphic_setting& settings);

    // Takes further switches.
    ui::widget* graphics = nullptr;

private:
    void attached() override;
    void add_quality();
    void add_post_levels();
    ui::toggle& add_switch(ui::widget& to, const char* name, std::string caption,
                           void (geraphic_setting::*change)());
    ui::slider& add_slider(ui::widget& to, const char* name, std::string caption, float low, float high,
                           float initial, float step, void (geraphic_setting::*set)(float));

    geraphic_setting& settings;
};

} // namespace vx
