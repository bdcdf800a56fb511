// A time bomb. It is a child of the building that it is planted on, and so goes with it, unexploded.
#pragma once

#include "core/objects/uniq_id.h"
#include "engine/scene.h"

namespace vx {

class strct_obj_base;
struct label_view;

class bomb_planet final : public component {
public:
    bomb_planet(strct_obj_base& base_obj_planet, uniq_id planter, seconds time, std::string base_key_damage)
        : base_obj_planet(base_obj_planet), my_uniq_id(std::move(planter)), left(time),
          base_key_damage(std::move(base_key_damage)) {}

    seconds remaining() const { return left; }

private:
    void awake() override;
    void dress();
    routine count_down();

    strct_obj_base& base_obj_planet;
    uniq_id my_uniq_id;
    seconds left;
    std::string base_key_damage;
    label_view* bomb_ui_txt = nullptr;
};

} // namespace vx
