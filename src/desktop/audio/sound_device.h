// The machine's speakers and microphone, lent to a world for as long as this lives. One to a process.
#pragma once

#include "desktop/audio/sdl_microphone.h"
#include "engine/audio/sound_stage.h"

namespace vx {

class sound_device {
public:
    // Null when the machine has no sound, which leaves the world silent. Throws content_error.
    static std::unique_ptr<sound_device> open(world& home);
    ~sound_device();

    // Once a frame. Nothing sounds while the app is paused.
    void update();

private:
    sound_device(world& home, sound_library library);

    world& home;
    mixer output;
    sound_stage stage;
    sdl_microphone input;
    bool hooked = false;
};

} // namespace vx
