// Tells whether there is a network from the machine's interfaces, looking at most once a second.
#pragma once

#include <chrono>

#include "engine/device/reachability.h"

namespace vx {

class interface_reachability final : public reachability {
public:
    network_kind network() override;

private:
    network_kind known = network_kind::none;
    std::chrono::steady_clock::time_point next_look;
};

} // namespace vx
