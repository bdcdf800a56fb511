/*
 * Plays a world's sound through SDL_mixer: SDL's audio thread pulls samples from the mixer through
 * a hook, and the frame update puts that hook in place or takes it away. Opening does everything
 * that can fail, so a constructed object has a working device, and destruction undoes it all.
 */
#include "desktop/audio/sound_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/data/data_node.h"
#include "engine/device/app_lifecycle.h"
#include "engine/log.h"
#include "engine/world.h"

namespace vx {
namespace {

// 16 ms: short enough for a tap to feel answered at once.
constexpr int buffer_frames = 512;

// Runs on SDL's audio thread. The count is in bytes: 4096 of them are 1024 floats, or 512 stereo
// frames.
void fill(void* source, Uint8* bytes, int count) {
    static_cast<mixer*>(source)->render({reinterpret_cast<float*>(bytes), count / sizeof(float)});
}

} // namespace

std::unique_ptr<sound_device> sound_device::open(world& home) {
    // Loaded before SDL's audio starts, so an exception leaves nothing to shut down.
    auto library = sound_library::load(data_folder() / "sounds");
    const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    // No change of format is allowed, so SDL converts to whatever the hardware wants.
    if (started && Mix_OpenAudioDevice(sample_rate, AUDIO_F32SYS, 2, buffer_frames, nullptr, 0) == 0)
        return std::unique_ptr<sound_device>(new sound_device(home, std::move(library)));

    log_info(home, std::string("No sound device, so the game is silent: ") + SDL_GetError());
    if (started)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
}

sound_device::sound_device(world& home, sound_library library)
    : home(home), stage(home, output, std::move(library)) {
    home.provide<microphone>(input);
}

void sound_device::update() {
    const auto* lifecycle = home.find_service<app_lifecycle>();
    const bool audible = !lifecycle || !lifecycle->paused();
    // Touches the hook on a change alone; the first unpaused update installs it.
    if (std::exchange(hooked, audible) != audible)
        Mix_HookMusic(audible ? fill : nullptr, &output);
    stage.update();
}

sound_device::~sound_device() {
    home.withdraw<microphone>();
    input.stop();
    // Unhooked while the mixer still exists, as the audio thread reads from it.
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

} // namespace vx
