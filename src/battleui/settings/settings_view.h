// The controls of the player's settings, for the menu and the battle alike.
#pragma once

#include "battleui/settings/geraphic_setting.h"
#include "engine/ui/widget.h"

namespace vx {

class settings_view final : public ui::widget {
public:
    static constexpr float natural_width = 1040;

    explicit settings_view(vx::world& in);

    // Takes further switches.
    ui::widget* graphics = nullptr;

private:
    void attached() override;
    void add_post_levels();
    void add_switch(ui::widget& to, const char* key, std::string caption, int when_missing = 0);
    void add_slider(ui::widget& to, const char* key, std::string caption, float low, float high, float step);

    geraphic_setting settings;
    safeCalculator& store;
};

// The same in a window of its own, named "settings".
void open_settings_dialog(ui::widget& over);

} // namespace vx
