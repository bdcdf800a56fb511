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

    // Writes the text to the log while `debug_mode` is set, which nothing sets but the developer.
    void show_msg_debug(std::string_view text) const;
    bool debug_mode = false;

    // Lets the enemy go while a volley reloads; the reload runs on. Nothing calls it.
    void action_canon_stop() {
        if (!ready())
            enemy = nullptr;
    }

private:
    void fire(strct_obj_base& target) override;

    const definition& rules;
};

} // namespace vx
