// Decides which of a world's sounds are heard, and how loudly: it is what the calls of sound.h reach.
// It provides itself and the mixer to the world for as long as it lives.
#pragma once

#include <future>
#include <set>

#include "engine/audio/mixer.h"
#include "engine/audio/sound.h"
#include "engine/audio/sound_library.h"
#include "engine/random.h"

namespace vx {

class sound_stage {
public:
    // Synthesis runs in the background; an effect that is asked for before it ends is skipped.
    sound_stage(world& home, mixer& output, sound_library library);
    ~sound_stage();

    void play(std::string_view name, std::optional<vec3> at, float volume);
    void play_music(std::string_view name);
    // Once a frame: follows the camera and the sound sources.
    void update();
    // Blocks until everything that was asked for can be heard.
    void finish_synthesis();

private:
    struct effect {
        const recipe* rules;
        clip_ptr sound;
    };
    using effect_map = std::map<std::string, effect, std::less<>>;

    struct shot {
        const effect* of;
        mixer::voice_id voice;
        float volume;
        double started;
    };
    struct loop {
        handle<sound_source> source;
        const effect* of;
        voice_setting setting;
        mixer::voice_id voice = 0;
    };

    const effect* find(std::string_view name);
    void warn_once(std::string_view name);
    voice_setting heard_from(vec3 at, const effect& sound, float volume) const;
    bool make_room(const effect& sound, float volume);
    std::vector<loop> loudest_loops();
    void update_loops();
    void update_music();

    world& home;
    mixer& output;
    const sound_library library;
    // The world's own sources must give the same numbers with and without a sound device.
    random_source dice;
    std::optional<pose> listener;

    std::future<effect_map> effects_to_come;
    effect_map effects;
    std::set<std::string, std::less<>> unknown_names;
    std::vector<shot> shots;
    std::vector<loop> loops;

    const score* wanted_music = nullptr;
    const score* coming_music = nullptr;
    std::future<clip> music_to_come;
    mixer::voice_id music_voice = 0;
};

} // namespace vx
