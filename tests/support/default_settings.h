// A store that holds the built-in defaults and keeps nothing beyond the run.
#pragma once

#include "core/safe_calculator.h"
#include "core/stored_settings.h"
#include "engine/device/preference_store.h"

namespace vx {

struct default_settings {
    explicit default_settings(const catalogue& content) { write_first_run_defaults(store, content); }

    memory_preferences preferences;
    safeCalculator store{preferences, "memory"};
};

} // namespace vx
