// Turns the numbers in content files into settings: each kind of thing has a family of keys, its base key
// followed by fixed suffixes. Numbers outside their family's range, and weapons that can hurt nothing, are
// content errors.
#pragma once

#include "core/content/catalogue.h"

namespace vx {

// From data/settings.toml.
std::vector<setting> game_wide_settings(const data_node& file);

// The entry must be linked: an aircraft's settings include what each of its weapons adds to it.
std::vector<setting> settings_of(const catalogue_entry& entry, const faction_entry& faction);

} // namespace vx
