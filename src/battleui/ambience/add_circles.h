// Puts a flat ring around its object at creation, of the radius that the settings hold under a key.
#pragma once

#include "engine/scene.h"

namespace vx {

class add_circles final : public component {
public:
    explicit add_circles(std::string key_circle) : key_circle(std::move(key_circle)) {}

    std::string key_circle;

private:
    void awake() override;
};

} // namespace vx
