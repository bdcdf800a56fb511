// Where a model meets its catalogue entry: which skins it wears, and how many shots it fires.
#pragma once

#include "engine/graphics/model.h"

namespace vx {

struct catalogue_entry;

// "ground", "ship", "air", "missile" or "building".
std::string_view model_class_of(const catalogue_entry& entry);

// Gives the model one muzzle for each shot of a salvo and one hardpoint for each weapon carried, by
// dropping the spare ones or going round the drawn ones again.
void fit_to_entry(model& made, const catalogue_entry& entry);

} // namespace vx
