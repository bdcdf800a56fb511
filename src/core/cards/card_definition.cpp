/*
 * Turns the card entries of the data files into card_definition values. The constructor lays an
 * entry over its template and reads every field from the merged node; read_cards does this for a
 * whole entry and checks the model and settings keys that its cards name, while card_template
 * reads one template alone. Errors are reported through the data node concerned.
 */
#include "core/cards/card_definition.h"

#include <algorithm>

#include "core/art/model_library.h"
#include "core/objects/blueprint.h"

namespace vx {
namespace {

// A missing field reads as by_flags.
card_definition::advice read_advice(const data_node& field) {
    // Must stay in the order of the advice enum, because the position found is cast straight to
    // it: "reveal" is at 2, which is advice::reveal.
    constexpr std::string_view names[] = {"by_flags", "never", "reveal", "fit_out"};
    const auto* found = std::find(std::begin(names), std::end(names), field.text(names[0]));
    // Relies on fail not returning: past it the index would be 4, which no advice has.
    if (found == std::end(names))
        field.fail("must be by_flags, never, reveal or fit_out");
    return card_definition::advice(found - names);
}

} // namespace

card_definition::card_definition(const data_node& fields, const data_node& templates) {
    const data_node card = fields.inherit(templates);
    name = card["name"].text("");
    picture = card["picture"].text("");
    icon = card["icon"].text("");
    key_cost = card["key_cost"].text("");

    is_btn = card["is_btn"].flag();
    must_create_uniq_id = card["must_create_uniq_id"].flag();
    must_only_in_oil_mode = card["must_only_in_oil_mode"].flag();

    is_selector = card["is_selector"].flag();
    is_selector_building = card["is_selector_building"].flag();
    is_cant_select_base = card["is_cant_select_base"].flag();
    must_select_enemy = card["must_select_enemy"].flag();
    cant_select_enemy = card["cant_select_enemy"].flag();
    must_select_navy = card["must_select_navy"].flag();
    cant_select_navy = card["cant_select_navy"].flag();
    cant_select_owner_navy = card["cant_select_owner_navy"].flag();
    must_not_repairing = card["must_not_repairing"].flag();
    is_find_production = card["is_find_production"].flag();
    is_find_anti_air = card["is_find_anti_air"].flag();

    can_select_sea = card["can_select_sea"].flag();
    cant_select_ground = card["cant_select_ground"].flag();
    must_valid_pos = card["must_valid_pos"].flag();
    is_distance_flag = card["is_distance_flag"].flag();
    is_distance_mybase = card["is_distance_mybase"].flag();
    is_distance_obj = card["is_distance_obj"].flag();
    is_faraway_flag = card["is_faraway_flag"].flag();
    // Each distance is read whether or not its switch is on, so a distance alone turns no test on.
    distance_flag = card["distance_flag"].number(0);
    distance_mybase = card["distance_mybase"].number(0);
    distance_obj = card["distance_obj"].number(0);
    distance_far_away = card["distance_far_away"].number(0);

    // The number serves as the fallback when the ring's radius is looked up by its key, so a card
    // may give both.
    size_action = card["size_action"].number(0);
    key_size_action = card["key_size_action"].text("");
    must_select_random_point = card["must_select_random_point"].flag();
    nm_random_point = card["nm_random_point"].integer(0);
    circle_random_point = card["circle_random_point"].number(0);
    key_circle_random_point = card["key_circle_random_point"].text("");
    computer = read_advice(card["computer"]);
}

std::vector<card_definition> read_cards(const blueprint& plan) {
    std::vector<card_definition> cards;
    for (const auto& fields : plan.item.data["cards"].items()) {
        // The reference holds only until the next emplace_back may move the vector's contents, so
        // it is used within this pass alone.
        const auto& card = cards.emplace_back(fields, plan.card_templates);
        // Tests the merged picture, so one that comes from the template is checked as well.
        if (!card.picture.empty() && !plan.models.has(card.picture))
            fields["picture"].fail("there is no such model");
        // Looks at the entry's own fields and not at the merged node, and passes on only the keys
        // that are present.
        for (const auto* key : {"key_cost", "key_size_action", "key_circle_random_point"})
            if (fields[key])
                plan.items.setting_key(fields[key]);
    }
    return cards;
}

card_definition card_template(const blueprint& plan, std::string_view name) {
    const data_node fields = plan.card_templates[name];
    if (!fields)
        fields.fail("is missing");
    card_definition card(fields, plan.card_templates);
    // Has to follow the constructor, whose reads settle which fields count as read; before it,
    // every field would still be unread.
    fields.reject_unread();
    return card;
}

} // namespace vx
