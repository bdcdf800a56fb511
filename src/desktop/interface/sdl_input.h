// Turns SDL's events into the engine's.
#pragma once

union SDL_Event;

namespace vx {

namespace ui {
class canvas;
}

void feed_event(const SDL_Event& event, ui::canvas& to);
// Brings up the system's keyboard, where there is one, while a field has the focus.
void follow_keyboard_focus(const ui::canvas& canvas);

} // namespace vx
