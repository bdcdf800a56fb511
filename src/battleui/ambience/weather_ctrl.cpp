/*
 * Each frame compares the stored weather with the one in force, and rebuilds the child object with
 * the particles, sound and lightning only when they differ. The light is then worked out anew from
 * the values saved at the start.
 */
#include "battleui/ambience/weather_ctrl.h"

#include "battleui/ambience/lightning.h"
#include "core/safe_calculator.h"
#include "engine/audio/sound.h"
#include "engine/graphics/effects.h"
#include "engine/world.h"

namespace vx {

struct weather_ctrl::kind {
    const char *effect = nullptr, *sound = nullptr;
    float volume = 0;
    // Shares of the fair weather's sunlight and of its view.
    float sun = 1, view = 1;
    // Without a value, the map's own haze colour stays.
    std::optional<color> haze;
    bool lightning = false;
};

namespace {

constexpr weather_ctrl::kind fair;
// By the number in "weather".
constexpr weather_ctrl::kind kinds[] = {
    {"breeze", "wind", 0.25f},
    {"rain", "rain", 0.8f, 0.65f, 0.7f, rgb(0x94a3b0)},
    {"rain", "rain", 1, 0.4f, 0.5f, rgb(0x66737f), true},
    {"snow", "wind", 0.6f, 0.75f, 0.55f, rgb(0xdde5ec)},
    {"sandstorm", "wind", 1, 0.8f, 0.4f, rgb(0xd8b98a)},
};

constexpr color flash_light = rgb(0xdfe8ff);

} // namespace

// Saves the light before anything dims it. set_light multiplies these copies, so the shares do not
// pile up from frame to frame.
void weather_ctrl::start() {
    if ((air = world().find<environment>())) {
        fair_sun = air->sun;
        fair_haze = air->haze;
        fair_haze_start = air->haze_start;
        fair_haze_end = air->haze_end;
    }
}

void weather_ctrl::update(float) {
    set_weather();
    if (air)
        set_light();
}

void weather_ctrl::set_weather() {
    const auto& store = world().service<safeCalculator>();
    const float number = store.GetFloat("weather", 0);
    // The number is cut toward zero: 2.9 picks entry 2, and -0.5 still picks entry 0.
    const bool on = store.GetInt("active_weather", 0) == 1 && number > -1 && number < float(std::size(kinds));
    const kind* wanted = on ? &kinds[int(number)] : &fair;
    // At first `current` is null and matches nothing, so the code below runs at least once, even
    // in fair weather.
    if (std::exchange(current, wanted) == wanted)
        return;

    if (effect)
        effect->destroy();
    // Fair weather gets an empty child as well, because set_light dereferences `effect`.
    effect = self().create_child("weather effect");
    if (!on)
        return;
    effect->add<effect_emitter>(current->effect);
    effect->add<sound_source>(current->sound, current->volume);
    if (current->lightning)
        effect->add<Lightning>();
}

void weather_ctrl::set_light() {
    air->sun = {vec3(fair_sun) * current->sun, 1};
    air->haze = current->haze.value_or(fair_haze);
    air->haze_start = fair_haze_start * current->view;
    air->haze_end = fair_haze_end * current->view;

    if (const auto* storm = effect->get<Lightning>(); storm && storm->flashing) {
        // The sine swings between -1 and 1, so the flash colour's share moves between 0.6 and 1.
        const float flicker = 0.8f + 0.2f * float(std::sin(real_time() * 13));
        air->sun = glm::mix(air->sun, flash_light, flicker);
    }
}

} // namespace vx
