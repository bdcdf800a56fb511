/*
 * Prepares every catalogue entry once at load: checks that its model exists, then lets `plan` add
 * its behaviours. Spawning later attaches those behaviours in the order they were added, while the
 * model itself is fetched on first use or by check_models.
 */
#include "core/objects/blueprint.h"

#include "core/art/model_library.h"

namespace vx {

const model_ptr& blueprint::model() const {
    if (!shape)
        shape = models.get(item.model);
    return shape;
}

void blueprint::check_model() const {
    const auto& built = *model();
    for (const auto& name : anchors)
        if (!built.find_anchor(name))
            item.data.fail("its model has no anchor \"" + name + "\"");
}

void blueprint::attach_behaviours(object& to) const {
    for (const auto& each : behaviours)
        each.attach(to);
}

blueprints::blueprints(const catalogue& items, model_library& models,
                       const std::function<void(blueprint&)>& plan)
    : card_templates(data_node::load(data_folder() / "cards.toml")) {
    for (const auto& item : items.entries()) {
        if (!item->model.empty() && !models.has(item->model))
            item->data.fail("there is no model \"" + item->model + "\"");
        // The map's elements never move, so this reference stays good as later entries are added.
        // Entries are keyed by address and must outlive the map.
        plan(plans.try_emplace(item.get(), *item, items, models, card_templates).first->second);
    }
    // Only now: one entry's behaviour may read another's fields, as a site does its missiles'.
    items.reject_unread();
}

void blueprints::check_models() const {
    for (const auto& [item, plan] : plans)
        if (!item->model.empty())
            plan.check_model();
}

} // namespace vx
