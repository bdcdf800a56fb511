// The repair aura. Every 2 s it claims its owner's objects around it, and heals those that it claimed before.
// An object is served by one aura at a time.
#pragma once

#include "core/damage_records.h"
#include "core/objects/match_component.h"

namespace vx {

class blueprint;
struct module_entry;

class health_increaser final : public match_component {
public:
    struct definition {
        definition(blueprint&, const module_entry& module);

        std::string base_key;
    };

    explicit health_increaser(const definition& rules) : rules(rules) {}

private:
    void start() override;
    void myview();

    const definition& rules;
    strct_detect_unit str_detect;
    strct_power_damage str_damage;
    std::vector<handle<strct_obj_base>> str_in_radar;
};

} // namespace vx
