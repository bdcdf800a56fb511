#include "core/art/model_fitting.h"

#include "core/art/model_library.h"
#include "core/content/catalogue.h"

namespace vx {
namespace {

void resize_series(model& made, const std::string& prefix, int count) {
    std::vector<model_anchor> drawn;
    for (const auto* each : made.anchor_series(prefix))
        drawn.push_back(*each);
    if (drawn.empty() || count < 1)
        return;
    for (const auto& each : drawn)
        std::erase_if(made.anchors, [&](const model_anchor& anchor) { return anchor.name == each.name; });
    for (int i = 0; i < count; ++i) {
        made.anchors.push_back(drawn[std::size_t(i) % drawn.size()]);
        made.anchors.back().name = prefix + std::to_string(i);
    }
}

std::vector<std::string> building_anchors(building_role role) {
    switch (role) {
    case building_role::gfactory:
        return {"fire0", "pos_create", "pos_move"};
    case building_role::navy:
        return {"fire0", "pos_create", "pos_move", "pos_extract"};
    case building_role::antiair:
        return {"fire0", "antiair_muzzle0"};
    case building_role::missile:
        return {"fire0", "launch0"};
    case building_role::airport:
        return {"fire0", "shelter0", "taxi0", "runway_start", "take_off"};
    default:
        return {"fire0"};
    }
}

std::vector<std::string> needed_anchors(const catalogue_entry& entry) {
    switch (entry.kind) {
    case entry_kind::building:
        return building_anchors(entry.role);
    case entry_kind::aircraft:
        return {"hardpoint0", "exhaust0"};
    case entry_kind::drone:
    case entry_kind::missile:
        return {"exhaust0"};
    default:
        break;
    }
    std::vector<std::string> needed;
    if (entry.kind == entry_kind::ship)
        needed.push_back("wake");
    for (const auto& each : entry.modules)
        needed.push_back(each.word + "_muzzle0");
    return needed;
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
        resize_series(made, each.word + "_muzzle", each.data["nm_shoot"].integer(0));
    resize_series(made, "hardpoint", entry.data["stats"]["number_missile"].integer(0));
}

void check_models(const catalogue& entries, const model_library& models) {
    for (const auto& entry : entries.entries()) {
        if (!models.has(entry->model))
            entry->data.fail("there is no model \"" + entry->model + '"');
        const auto shown = models.get(entry->model);
        for (const auto& anchor : needed_anchors(*entry))
            if (!shown->find_anchor(anchor))
                entry->data.fail("its model has no anchor \"" + anchor + '"');
    }
}

} // namespace vx
