// The cannon: one shell from each muzzle, all at once.
#pragma once

#include "units/weapons/weapon.h"

namespace vx {

class canon_mngr final : public weapon {
public:
    struct definition final : weapon::definition {
        definition(blueprint& plan, const module_entry& module, std::string prefix);
        std::unique_ptr<weapon> make(strct_obj_base& owner) const override {
            return std::make_unique<canon_mngr>(*this, owner);
        }

        // Above 0 the shells fly on an arc of this height.
        float hieght;
    };

    canon_mngr(const definition& rules, strct_obj_base& owner) : weapon(rules, owner), rules(rules) {}

private:
    void fire(strct_obj_base& target) override;

    const definition& rules;
};

} // namespace vx
