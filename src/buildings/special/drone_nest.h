// A hidden rack of small drones, set down near the enemy. It has no cards: it fills its rack one drone at a
// time, and sends all that it has at the nearest enemy on the surface.
#pragma once

#include "buildings/card_building.h"
#include "engine/space/space.h"

namespace vx {

class drone_nest final : public card_building {
public:
    struct definition : card_building::definition {
        explicit definition(blueprint& plan);

        const catalogue_entry& drone;
        int rack_size;
        float range;
        std::string key_create_time, key_reload_time;
    };

    explicit drone_nest(const definition& rules) : card_building(rules), rules(rules) {}

private:
    void on_created() override;
    void carry_out(const strct_card&) override {}
    void on_selected() override;

    bool working() const { return entry().built() && !disable_period; }
    routine fill_rack();
    routine hunt();
    strct_obj_base* nearest_target();

    const definition& rules;
    int racked = 0;
    std::vector<contact> found;
};

} // namespace vx
