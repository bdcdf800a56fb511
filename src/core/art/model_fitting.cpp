/*
 * Adjusts a finished model to its catalogue entry, so that it has as many muzzles and hardpoints
 * as the entry asks for, whatever number was drawn. It also names the class of model for each kind
 * of entry.
 */
#include "core/art/model_fitting.h"

#include "core/content/catalogue.h"

namespace vx {
namespace {

void resize_series(model& made, const std::string& prefix, int count) {
    // Copies, because the anchors are erased from the model below.
    std::vector<model_anchor> drawn;
    for (const auto* each : made.anchor_series(prefix))
        drawn.push_back(*each);
    // A model with no such anchors, or a count below 1, is left as it is.
    if (drawn.empty() || count < 1)
        return;
    for (const auto& each : drawn)
        std::erase_if(made.anchors, [&](const model_anchor& anchor) { return anchor.name == each.name; });
    for (int i = 0; i < count; ++i) {
        // Goes round the drawn anchors when there are too few: two drawn and a count of 5 give the
        // places 0, 1, 0, 1, 0 under the names 0 to 4.
        made.anchors.push_back(drawn[std::size_t(i) % drawn.size()]);
        made.anchors.back().name = prefix + std::to_string(i);
    }
}

} // namespace

std::string_view model_class_of(const catalogue_entry& entry) {
    switch (entry.kind) {
    case entry_kind::building:
        return "building";
    case entry_kind::ground:
        return "ground";
    case entry_kind::ship:
        return "ship";
    case entry_kind::missile:
    case entry_kind::air_weapon:
        return "missile";
    default:
        return "air";
    }
}

void fit_to_entry(model& made, const catalogue_entry& entry) {
    for (const auto& each : entry.modules)
        resize_series(made, each.word + "_muzzle", each.shots);
    resize_series(made, "hardpoint", entry.hardpoints);
}

} // namespace vx
