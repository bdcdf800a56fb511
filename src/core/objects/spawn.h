// Makes match objects. The new object is registered, coloured, and hidden if it is an enemy's; its
// behaviours start after the present step, so its creator can fill their fields first.
#pragma once

#include "core/objects/strct_obj_base.h"
#include "engine/graphics/model.h"

namespace vx {

// An object of the catalogue with all its behaviours. The entry decides `identity.mytype`.
strct_obj_base& spawn(pl_controller& player, const catalogue_entry& item, uniq_id identity, const pose& at);
// An object with identity, model, box, health and fog but no behaviour yet, such as a launcher's rocket.
strct_obj_base& spawn_body(pl_controller& player, model_ptr shape, float max_health, uniq_id identity,
                           const pose& at, const catalogue_entry* item = nullptr);

// The identity of something that `maker` makes or fires.
inline uniq_id made_by(const uniq_id& maker, std::string id = {}, unit_type kind = unit_type::missile) {
    return {std::move(id), maker.owner, maker.teamtag, kind};
}

// The box that an object with this model has at that pose.
box footprint(const model& shape, const pose& at);

} // namespace vx
