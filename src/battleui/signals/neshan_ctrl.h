// A marker on the battlefield: a bobbing pin under its label, on a ring on the ground.
#pragma once

#include "engine/scene.h"

namespace vx {

struct marker_kind;

class neshan_ctrl final : public component {
public:
    neshan_ctrl(const marker_kind& kind, std::string owner) : owner(std::move(owner)), kind(kind) {}

    const std::string owner;

private:
    void awake() override;
    void update(float dt) override;

    const marker_kind& kind;
    object* pin = nullptr;
    float age = 0;
};

} // namespace vx
