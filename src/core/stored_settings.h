// How a settings record gets into the settings store.
#pragma once

#include "core/safe_calculator.h"

namespace vx {

class catalogue;
class strct_all_obj;

// The version of the settings that a web host or a game server last sent. Absent until one has.
inline constexpr std::string_view applied_version_key = "sv_version_setting_new7";

// Writes every field of received settings, then their version, and flushes once.
void apply_settings(safeCalculator& store, const strct_all_obj& received);

// Writes the built-in defaults over the store's settings. Once settings have been applied, only missing ones.
void write_first_run_defaults(safeCalculator& store, const catalogue& content);

} // namespace vx
