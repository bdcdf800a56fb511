// Whether the device is online.
#pragma once

#include "engine/routine.h"

namespace vx {

class world;

enum class ConnectionType { WIFI, MOBILENET, NOTREACHABLE };

namespace ConnectionChecker {
ConnectionType GetConnectionType(world& in);
// True when the maker's web site (the setting "link_web", else the web host's home page) can be read;
// a failure is logged.
task<bool> GetConnectionStatus(world& in);
} // namespace ConnectionChecker

} // namespace vx
