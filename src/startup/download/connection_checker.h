// Whether the device is online.
#pragma once

#include "engine/routine.h"

namespace vx {

class world;

namespace ConnectionChecker {
// True when the web host's home page can be read; a failure is logged.
task<bool> GetConnectionStatus(world& in);
} // namespace ConnectionChecker

} // namespace vx
