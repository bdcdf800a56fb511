// A catalogue entry made ready to spawn: its model, and a read-only definition for each behaviour.
//
// A behaviour is a component with a nested `definition`, which reads its fields when the game loads:
//
//     class production final : public card_building {
//     public:
//         struct definition : card_building::definition { explicit definition(blueprint& plan); ... };
//         explicit production(const definition& rules);
//
// A field that no definition has read is then reported as unknown.
#pragma once

#include <typeindex>
#include <unordered_map>

#include "core/content/catalogue.h"
#include "engine/graphics/model.h"
#include "engine/scene.h"

namespace vx {

class model_library;

class blueprint {
public:
    blueprint(const catalogue_entry& item, const catalogue& items, model_library& models,
              data_node card_templates)
        : item(item), items(items), models(models), card_templates(std::move(card_templates)) {}

    const catalogue_entry& item;
    const catalogue& items;
    model_library& models;
    // data/cards.toml
    const data_node card_templates;

    const faction_entry& faction() const { return *items.faction(item.faction); }
    // Built on first use. Definitions leave it alone, so that the game starts quickly.
    const model_ptr& model() const;
    // For the content check, which then looks for these in the model. A series is named "muzzle0".
    void needs_anchor(std::string name) { anchors.push_back(std::move(name)); }
    void check_model() const;

    // Every object of this entry gets a T. Further arguments go to the definition, after the blueprint.
    template <class T, class... Args>
    const typename T::definition& add(Args&&... args) {
        auto rules = std::make_shared<const typename T::definition>(*this, std::forward<Args>(args)...);
        behaviours.push_back({typeid(T), rules, [rules = rules.get()](object& to) { to.add<T>(*rules); }});
        return *rules;
    }

    // The definition of its first behaviour whose class is exactly T, or null.
    template <class T>
    const typename T::definition* find() const {
        for (const auto& each : behaviours)
            if (each.type == typeid(T))
                return static_cast<const typename T::definition*>(each.rules.get());
        return nullptr;
    }

    void attach_behaviours(object& to) const;

private:
    struct behaviour {
        std::type_index type;
        std::shared_ptr<const void> rules;
        std::function<void(object&)> attach;
    };

    std::vector<behaviour> behaviours;
    std::vector<std::string> anchors;
    mutable model_ptr shape;
};

// The blueprints of the whole catalogue; a service of the world.
class blueprints {
public:
    // `plan` adds an entry's behaviours. Throws content_error.
    blueprints(const catalogue& items, model_library& models, const std::function<void(blueprint&)>& plan);

    const blueprint& operator[](const catalogue_entry& item) const { return plans.at(&item); }
    // Builds every model, and throws content_error for an anchor that is missing.
    void check_models() const;

    const data_node card_templates;

private:
    std::unordered_map<const catalogue_entry*, blueprint> plans;
};

} // namespace vx
