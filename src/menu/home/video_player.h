// The menu's background video: a slow loop around a harbour base. In safe mode there is only a plain
// backdrop.
#pragma once

#include "engine/scene.h"

namespace vx {

namespace ui {
class widget;
}

class video_player final : public component {
public:
    // Does nothing in safe mode.
    void Starter_video();
    bool safe_mode() const;
    void on_off_safe_mode(bool on);
    bool playing() const { return bool(clip); }

private:
    void start() override;

    handle<object> clip;
    handle<ui::widget> still;
};

} // namespace vx
