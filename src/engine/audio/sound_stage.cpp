/*
 * Turns requests by name into mixer voices, within limits on how many sound together. Effects are
 * synthesised once in the background and music when it is wanted; `update` collects the results,
 * so nothing is heard until it runs. It also notes where the camera is, which `heard_from` uses
 * for volume and pan. Shots are placed once when they start, while loops are chosen and adjusted
 * anew in each update.
 */
#include "engine/audio/sound_stage.h"

#include <algorithm>

#include "engine/audio/synthesizer.h"
#include "engine/graphics/camera.h"
#include "engine/log.h"
#include "engine/world.h"

namespace vx {
namespace {

// More than this is only a roar.
constexpr std::size_t most_shots = 24, most_loops = 8;
// Copies of a sound that start closer together are heard as one, only louder.
constexpr double least_gap = 0.05;
// About the way from the camera to the middle of its picture.
constexpr float full_volume_distance = 24;
constexpr float inaudible = 0.01f;
constexpr float cut_fade = 0.03f, loop_fade = 0.3f, music_fade = 1.5f;

template <class T>
bool arrived(const std::future<T>& result) {
    // `valid` must be asked first, as waiting on an empty future is undefined. `get` empties the
    // future, so a result arrives once.
    return result.valid() && result.wait_for(0s) == std::future_status::ready;
}

} // namespace

sound_stage::sound_stage(world& home, mixer& output, sound_library sounds)
    : home(home), output(output), library(std::move(sounds)) {
    // The task reads just `library`, which is const, and hands its map over through the future.
    // `library` is declared before the future and so outlives it, and the future's destructor
    // waits for the task.
    effects_to_come = std::async(std::launch::async, [this] {
        effect_map made;
        for (const auto& [name, rules] : library.effects)
            made[name] = {&rules, std::make_shared<clip>(synthesize(rules))};
        return made;
    });
    home.provide(*this);
    home.provide(output);
}

sound_stage::~sound_stage() {
    home.withdraw<sound_stage>();
    home.withdraw<mixer>();
}

void sound_stage::play(std::string_view name, std::optional<vec3> at, float volume) {
    const auto* sound = find(name);
    // A shot has to end by itself, so looping sounds are left to `sound_source`.
    if (!sound || sound->sound->loops)
        return;
    auto setting = at ? heard_from(*at, *sound, volume) : voice_setting{volume};
    // Written as a negation so that a NaN volume is turned away too. `make_room` comes last
    // because it may stop another shot.
    if (!(setting.volume >= inaudible) || !make_room(*sound, setting.volume))
        return;
    // A variation of 0.1 gives pitches from 0.9 to 1.1.
    setting.pitch = 1 + sound->rules->variation * dice.range(-1.f, 1.f);
    shots.push_back(
        {sound, output.play(sound->sound, bus::effects, setting), setting.volume, home.clock().real_time()});
}

void sound_stage::play_music(std::string_view name) {
    const auto found = library.music.find(name);
    const score* piece = found == library.music.end() ? nullptr : &found->second;
    if (!piece && !name.empty())
        return warn_once(name);
    // Asking again for the same piece lets it play on.
    if (std::exchange(wanted_music, piece) == piece)
        return;
    // Id 0 matches no voice, so this does nothing when no music plays. Clearing the id lets
    // `update_music` start the next piece.
    output.stop(std::exchange(music_voice, 0), music_fade);
    update_music();
}

void sound_stage::update() {
    // Shots and loops keep pointers into `effects`. Replacing it is sound because it was empty
    // until now and this happens once.
    if (arrived(effects_to_come))
        effects = effects_to_come.get();
    const auto* view = camera::main(home);
    listener = view ? std::optional(view->self().world_pose()) : std::nullopt;
    update_loops();
    update_music();
}

void sound_stage::finish_synthesis() {
    if (effects_to_come.valid())
        effects_to_come.wait();
    // Each wait is followed by an update, which collects the piece and may start another if the
    // wish has changed meanwhile.
    for (update(); music_to_come.valid(); update())
        music_to_come.wait();
}

const sound_stage::effect* sound_stage::find(std::string_view name) {
    if (const auto found = effects.find(name); found != effects.end())
        return &found->second;
    // A known name that is still being synthesised gives null without a warning.
    if (!library.effects.contains(name))
        warn_once(name);
    return nullptr;
}

void sound_stage::warn_once(std::string_view name) {
    if (!unknown_names.contains(name))
        log_warning(home, "There is no sound named " + *unknown_names.emplace(name).first);
}

voice_setting sound_stage::heard_from(vec3 at, const effect& sound, float volume) const {
    if (!listener)
        return {0};
    const vec3 offset = at - listener->position;
    const float beyond =
        (glm::length(offset) - full_volume_distance) / (sound.rules->range - full_volume_distance);
    // Volume falls with the square of nearness. At a range of 110, a distance of 67 is halfway
    // between 24 and 110 and leaves a quarter.
    const float nearness = 1 - std::clamp(beyond, 0.f, 1.f);
    return {volume * nearness * nearness,
            0.8f * glm::dot(direction_of(offset), listener->rotation * axis::right)};
}

// When this sound, or the stage, has all its voices in use, the faintest gives way to a louder newcomer.
bool sound_stage::make_room(const effect& sound, float volume) {
    const double now = home.clock().real_time();
    // A copy that comes too soon is dropped, unless it is at least twice as loud as the one
    // before.
    const auto just_played = [&](const shot& each) {
        return each.of == &sound && now - each.started < least_gap && volume < 2 * each.volume;
    };
    if (std::ranges::any_of(shots, just_played))
        return false;

    // Ended shots go first, so that they do not count against the limits.
    std::erase_if(shots, [this](const shot& each) { return !output.playing(each.voice); });
    const bool own_voices_used = std::ranges::count(shots, &sound, &shot::of) >= sound.rules->voices;
    if (!own_voices_used && shots.size() < most_shots)
        return true;

    // Estimates what is left of a shot: halfway through it counts a quarter of its volume. When
    // the sound's own voices are the ones used up, other sounds get the highest value and so are
    // spared.
    const auto still_heard = [&](const shot& each) {
        if (own_voices_used && each.of != &sound)
            return std::numeric_limits<float>::max();
        const float left =
            std::max(1 - float(now - each.started) * sample_rate / float(each.of->sound->frames()), 0.f);
        return each.volume * left * left;
    };
    const auto faintest = std::ranges::min_element(shots, {}, still_heard);
    if (faintest == shots.end() || still_heard(*faintest) >= volume)
        return false;
    // The shot leaves the list now, while its voice still fades in the mixer.
    output.stop(faintest->voice, cut_fade);
    shots.erase(faintest);
    return true;
}

// Picks the loops to be heard now, loudest first, within the stage's limit and each sound's own.
// The pitch offset comes from the object's serial number rather than from `dice`, so it stays the
// same from one update to the next.
std::vector<sound_stage::loop> sound_stage::loudest_loops() {
    std::vector<loop> audible, chosen;
    home.each<sound_source>([&](sound_source& source) {
        const auto* sound = source.enabled && source.self().active() ? find(source.name) : nullptr;
        if (!sound)
            return;
        auto setting = sound->rules->range > 0 ? heard_from(source.position(), *sound, source.volume)
                                               : voice_setting{source.volume};
        // Like engines are set a little apart, or they would beat against each other.
        setting.pitch =
            source.pitch * (1 + sound->rules->variation * (float(source.self().serial() * 7 % 11) / 5 - 1));
        if (setting.volume >= inaudible)
            audible.push_back({source, sound, setting});
    });
    std::ranges::stable_sort(audible, std::greater(), [](const loop& each) { return each.setting.volume; });
    for (const auto& each : audible)
        if (chosen.size() < most_loops &&
            std::ranges::count(chosen, each.of, &loop::of) < each.of->rules->voices)
            chosen.push_back(each);
    return chosen;
}

// Matches the chosen loops with the running ones by source and sound, so that a loop which stays
// keeps its voice and does not start over.
void sound_stage::update_loops() {
    auto chosen = loudest_loops();
    for (auto& each : chosen) {
        const auto same = std::ranges::find_if(
            loops, [&](const loop& old) { return old.source == each.source && old.of == each.of; });
        if (same == loops.end()) {
            // A random start keeps equal loops apart. A sound that does not loop plays through
            // once from its beginning.
            each.voice = output.play(each.of->sound, bus::effects, each.setting, loop_fade,
                                     each.of->sound->loops ? dice.value() : 0);
        } else {
            each.voice = same->voice;
            output.adjust(each.voice, each.setting);
            // What is still in `loops` at the end was not chosen again, and is faded out below.
            loops.erase(same);
        }
    }
    for (const auto& dropped : std::exchange(loops, std::move(chosen)))
        output.stop(dropped.voice, loop_fade);
}

// A piece takes megabytes, so it is performed when it is asked for and not kept.
void sound_stage::update_music() {
    // A piece that is no longer wanted is thrown away here, and the wanted one is then started
    // below.
    if (arrived(music_to_come)) {
        auto performed = std::make_shared<clip>(music_to_come.get());
        if (coming_music == wanted_music)
            music_voice = output.play(std::move(performed), bus::music, {}, music_fade);
    }
    // One performance runs at a time: replacing an unfinished future would block until it is done.
    if (wanted_music && !music_voice && !music_to_come.valid()) {
        coming_music = wanted_music;
        music_to_come = std::async(std::launch::async, &score::perform, coming_music);
    }
}

} // namespace vx
