// The small anti-drone laser that every building of a faction carries, once its owner has bought them.
#pragma once

#include "core/objects/match_component.h"
#include "engine/space/space.h"
#include "units/weapons/instant_weapon.h"

namespace vx {

class mini_laser_mngr final : public match_component {
public:
    struct definition {
        definition(blueprint& plan, const module_entry& module);

        std::unique_ptr<instant_weapon::definition> laser;
    };

    explicit mini_laser_mngr(const definition& rules) : rules(rules) {}

    bool active() const { return laser != nullptr; }
    void active_all_laser_dron();

private:
    void start() override;
    void fixed_update() override;
    void chk();

    const definition& rules;
    std::unique_ptr<weapon> laser;
    handle<object> mount;
    float radar_range = 0;
    std::vector<contact> found;
};

} // namespace vx
