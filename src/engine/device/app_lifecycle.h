// Pausing, resuming and ending the app, as a service of the world. The game asks here, and the main loop
// carries it out after the frame.
#pragma once

#include "engine/event.h"

namespace vx {

class app_lifecycle {
public:
    // True when the system stops running the game's frames, false when they go on.
    event<bool> on_pause;
    // The app is about to end; the world is still whole.
    event<> on_quit;

    bool keep_screen_on = false;

    void quit() { ending = true; }
    // Ends the app, and starts it again as it was started.
    void relaunch() { ending = restarting = true; }

    bool quit_requested() const { return ending; }
    bool relaunch_requested() const { return restarting; }

    bool paused() const { return suspended; }
    void set_paused(bool now) {
        if (std::exchange(suspended, now) != now)
            on_pause(now);
    }

private:
    bool ending = false, restarting = false, suspended = false;
};

} // namespace vx
