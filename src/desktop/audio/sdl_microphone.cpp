/*
 * Captures mono float sound through SDL's own queue, with no callback. Starting opens a device and
 * unpauses it, each read drains what has queued since the last, and stopping closes it. A device
 * number of 0 means closed, which makes a read empty and a stop harmless.
 */
#include "desktop/audio/sdl_microphone.h"

#include <utility>

#include <SDL_audio.h>

namespace vx {

std::vector<std::string> sdl_microphone::devices() {
    std::vector<std::string> names;
    for (int i = 0, count = SDL_GetNumAudioDevices(SDL_TRUE); i < count; ++i)
        if (const char* name = SDL_GetAudioDeviceName(i, SDL_TRUE))
            names.emplace_back(name);
    return names;
}

bool sdl_microphone::start(const std::string& name, int rate) {
    stop();
    const SDL_AudioSpec wanted{.freq = rate, .format = AUDIO_F32SYS, .channels = 1, .samples = 256};
    // Null selects the system's default device. No change of format is allowed, so SDL converts to
    // mono floats.
    device = SDL_OpenAudioDevice(name.empty() ? nullptr : name.c_str(), SDL_TRUE, &wanted, nullptr, 0);
    if (device)
        SDL_PauseAudioDevice(device, SDL_FALSE);
    return device != 0;
}

void sdl_microphone::stop() {
    if (device)
        SDL_CloseAudioDevice(std::exchange(device, 0));
}

std::vector<float> sdl_microphone::read() {
    if (!device)
        return {};
    std::vector<float> samples(SDL_GetQueuedAudioSize(device) / sizeof(float));
    samples.resize(SDL_DequeueAudio(device, samples.data(), Uint32(samples.size() * sizeof(float))) /
                   sizeof(float));
    return samples;
}

} // namespace vx
