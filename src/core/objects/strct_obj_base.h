// A match object's entry in the registry: its identity and the components that every such object has.
// Keep a handle<strct_obj_base> to remember a target.
#pragma once

#include "core/objects/uniq_id.h"

namespace vx {

class construct;
class health;
class hidden;
class model_view;
class pl_controller;
struct catalogue_entry;

class strct_obj_base final : public component {
public:
    strct_obj_base(pl_controller& myplctrl, uniq_id uid, const catalogue_entry* item);

    // The entry behind a collider that a query found; null for scenery.
    static strct_obj_base* of(const collider& shape) { return static_cast<strct_obj_base*>(shape.user); }

    pl_controller& myplctrl;
    uniq_id uid;
    // Null for what is not in the catalogue, such as a launcher's rocket.
    const catalogue_entry* const item;
    const int team;
    // True on every copy but the owner's. A computer player's objects are such copies.
    const bool client;

    // Never null.
    collider* mybox = nullptr;
    health* myhealth = nullptr;
    hidden* myhide = nullptr;
    // Null for what can be neither built nor sold.
    construct* myconstruct = nullptr;
    // Empty once a sinking ship has taken its model away.
    handle<model_view> view;

    // Aircraft and drones clear this while they are parked, taxiing or landing: no weapon engages them.
    bool engageable = true;
    // Lasting abilities bought at this building that other rules ask for; see the names below.
    std::vector<std::string_view> abilities;

    bool alive() const;
    bool built() const;
    bool is(unit_type kind) const { return uid.mytype == kind; }
    layer_mask enemy_layers() const { return layer::of_team(1 - team); }

private:
    void awake() override;
    void on_destroy() override;
};

namespace ability {
inline constexpr std::string_view fast_build = "fast_build", save_money = "save_money",
                                  contract = "contract_teror", mozdoor = "mozdoor", rage = "rage",
                                  dron_avaible = "dron_avaible", fast_repair = "fast_repair";
}

} // namespace vx
