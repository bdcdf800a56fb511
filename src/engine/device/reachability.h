// Whether the device has a network at all, as a service of the world. It says nothing about any server.
#pragma once

namespace vx {

enum class network_kind { none, carrier, local };

class reachability {
public:
    virtual ~reachability() = default;

    // Cheap enough to ask every frame.
    virtual network_kind network() = 0;
};

// Answers what it is told to: for tests.
struct fixed_reachability final : reachability {
    network_kind network() override { return kind; }

    network_kind kind = network_kind::local;
};

} // namespace vx
