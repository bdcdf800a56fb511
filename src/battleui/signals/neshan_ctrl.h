// A marker on the battlefield: a bobbing pin under its label, and ripples on the ground and the minimap.
#pragma once

#include "engine/scene.h"

namespace vx {

struct marker_kind;
struct ring_view;

class neshan_ctrl final : public component {
public:
    neshan_ctrl(const marker_kind& kind, std::string owner) : owner(std::move(owner)), kind(kind) {}

    const std::string owner;

private:
    void awake() override;
    void update(float dt) override;

    const marker_kind& kind;
    object* pin = nullptr;
    ring_view *ripple = nullptr, *map_ripple = nullptr;
    float age = 0;
};

} // namespace vx
