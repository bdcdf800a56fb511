// Turns recipes into sound. Pure functions: any thread may call them, and the result is always the same.
#pragma once

#include "engine/audio/clip.h"
#include "engine/audio/recipe.h"

namespace vx {

clip synthesize(const recipe& sound);
// One dry note of an instrument, with its pitches multiplied by `transpose`.
std::vector<float> synthesize_note(const recipe& instrument, float transpose, float held_for);
// Mixes the sound of a hall in. A clip that plays once grows by the tail; a loop's tail wraps round.
void add_reverb(clip& dry, float amount);

} // namespace vx
