// Raises a building, and sells a building or a unit for half its price.
#pragma once

#include "core/objects/match_component.h"

namespace vx {

class building_site;

class construct final : public match_component {
public:
    // A unit has no build time: it is ready at once, and is sold at once.
    construct(std::string key_cost, seconds build_time)
        : key_cost(std::move(key_cost)), build_time(build_time) {}

    // Finished, and not being sold.
    bool build = false;
    // Its sale has begun, and it will go when the sale ends.
    bool being_sold = false;
    // The building whose protection stops an enemy from selling this one.
    handle<object> protected_anti_sell;

    void start_sell();
    // The enemy sells it, and takes the refund.
    void enemy_sell(const std::string& seller);
    // Finishes at once.
    void fast();
    // Whether another of the owner's objects, other than a ship, stands inside this one's box.
    bool chk_obj_near() const;

private:
    void awake() override;
    void start() override;
    routine Starter(seconds time);
    void finish();
    void sell(const std::string& seller);
    routine sell_rotin(std::string seller);
    void show_site(bool rising, seconds time);

    std::string key_cost;
    seconds build_time;
    handle<building_site> site;
    routine_slot work;
};

} // namespace vx
