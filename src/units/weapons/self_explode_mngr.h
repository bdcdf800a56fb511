// The charge of a suicide vehicle or boat. Only an attack order sets it off, and its owner then dies.
#pragma once

#include "core/objects/spawn.h"
#include "units/weapons/impact.h"
#include "units/weapons/weapon.h"

namespace vx {

class self_explode_mngr final : public weapon {
public:
    struct definition final : weapon::definition {
        definition(blueprint& plan, const module_entry& module)
            : weapon::definition(weapon_kind::self_explode, plan, module, "charge", {}) {}
        std::unique_ptr<weapon> make(strct_obj_base& owner) const override {
            return std::make_unique<self_explode_mngr>(*this, owner);
        }
    };

    self_explode_mngr(const definition& rules, strct_obj_base& owner) : weapon(rules, owner) {}

private:
    // `explode`; it books nothing and gives nobody away, since its owner dies in the same round.
    void fire(strct_obj_base&) override {
        explode(owner.myplctrl, made_by(owner.uid), owner.position(), str_damage);
    }
};

} // namespace vx
