/*
 * Turns an entry's deck data into a list of places and later answers which model and weapon a
 * place's preset names. The constructor reads the flags, finds the entry whose models the deck
 * flies, and adds the places kind by kind; make_place gives each its card number, models and keys,
 * and read_position or keep_weight then narrows them. A last check rejects empty model lists and
 * numbers out of range, which the preset readers count on.
 */
#include "units/air/deck/deck_layout.h"

#include <algorithm>
#include <numeric>

#include "core/content/catalogue.h"
#include "core/safe_calculator.h"

namespace vx {
namespace {

using kind = deck_place::kind;

// A ship's own orders come first among its cards.
constexpr int first_aircraft_card_at_sea = 4, first_drone_card_at_sea = 11;

std::vector<int> integers(const data_node& list) {
    std::vector<int> numbers;
    for (const auto& each : list.items())
        numbers.push_back(each.integer());
    return numbers;
}

deck_place make_place(const catalogue_entry& maker, kind holds, int index, int nm_card) {
    // Both arrays are indexed by the kind, so they must keep the enum's order of drone, aircraft,
    // helicopter.
    constexpr entry_kind made[] = {entry_kind::drone, entry_kind::aircraft, entry_kind::helicopter};
    constexpr const char* preset[] = {"_nm_dron_pos", "_nm_airplane_shelter", "_nm_heli_pos"};
    deck_place place{holds, index, nm_card, maker.products_of(made[int(holds)])};
    // At first the place takes all the models: with three products the numbers are 0, 1 and 2.
    place.list_airplane_can_set.resize(place.list_model.size());
    std::iota(place.list_airplane_can_set.begin(), place.list_airplane_can_set.end(), 0);
    place.key_nm_airplane = maker.base_key + preset[int(holds)] + std::to_string(index);
    // A drone's cool-down goes by its index, a helicopter's by its card. On land, after two drones
    // and three shelters, the helipad is card 5 and its key ends in "_timecard5".
    if (holds == kind::aircraft)
        place.key_nm_missile = maker.base_key + "_nm_missile_shelter" + std::to_string(index);
    else
        place.key_period =
            maker.basekey_card + "_timecard" + std::to_string(holds == kind::drone ? index : nm_card);
    return place;
}

// A drone base sets out each position by itself.
void read_position(deck_place& place, const data_node& row) {
    // The card number, the index and the cool-down key stay as make_place set them.
    place.key_nm_airplane = row["key"].text();
    place.list_airplane_can_set = integers(row["models"]);
    place.swarm = row["swarm"].integer(0);
}

// Erases the models whose weight differs from `heavy`. The numbers left still index list_model,
// which keeps its full length.
void keep_weight(deck_place& shelter, bool heavy) {
    std::erase_if(shelter.list_airplane_can_set, [&](int number) {
        const catalogue_entry& model = *shelter.list_model[number];
        return (model.is_like("bomber") || model.is_like("heavy_fighter")) != heavy;
    });
}

} // namespace

bool deck_place::airplane_can_set(int nm_airplane) const {
    return std::ranges::count(list_airplane_can_set, nm_airplane) > 0;
}

// Where the place takes models 1 and 3, a stored 3 gives 3, and a stored 0 or a missing key gives
// 1.
int deck_place::preset_model(const safeCalculator& settings) const {
    const int stored = settings.GetInt(key_nm_airplane, 0);
    return airplane_can_set(stored) ? stored : list_airplane_can_set.front();
}

int deck_place::preset_missile(const safeCalculator& settings) const {
    const int stored = settings.GetInt(key_nm_missile, 0);
    // The cast turns a negative number into a huge one, so that it falls back to weapon 0 as well.
    return std::size_t(stored) < list_model[preset_model(settings)]->weapons.size() ? stored : 0;
}

deck_layout::deck_layout(const catalogue& items, const catalogue_entry& item)
    : moves(item.kind == entry_kind::ship) {
    const data_node deck = item.data["deck"];
    shortest_guard = deck["shortest_guard"].number(2);
    keeps_view = deck["keeps_view"].flag();
    hides_drones = deck["hides_drones"].flag();
    takes_any_stray = deck["takes_any_stray"].flag();
    counts_spent_stock = deck["counts_spent_stock"].flag();
    rings_blast = deck["rings_blast"].flag();
    three_views = deck["three_views"].flag();
    drones_follow_any = deck["drones_follow_any"].flag();
    if (const auto ring = deck["fixed_ring"]) {
        fixed_ring_stock = ring["stock"].text();
        fixed_ring = ring["radius"].number();
    }

    // A carrier flies its faction's airport's models, by the same presets and periods.
    const catalogue_entry* maker =
        moves ? items.faction(item.faction)->building(building_role::airport) : &item;
    if (!maker)
        deck.fail("its faction has no airport");
    // On land a card's number is the count of places before it; at sea shelter 2 is card 4 + 2 =
    // 6. The returned reference holds until the next add, which may move the list's storage.
    const auto add = [&](kind holds, int index, int first_card_at_sea) -> deck_place& {
        const int nm_card = moves ? first_card_at_sea + index : int(places.size());
        return places.emplace_back(make_place(*maker, holds, index, nm_card));
    };

    for (int i = 0; i < deck["drones"].integer(0); ++i)
        add(kind::drone, i, first_drone_card_at_sea);
    for (const auto& row : deck["drone_positions"].items())
        read_position(add(kind::drone, int(places.size()), first_drone_card_at_sea), row);

    // These are indices of shelters, not model numbers.
    const std::vector<int> heavy = integers(deck["heavy_shelters"]);
    for (int i = 0; i < deck["shelters"].integer(0); ++i)
        keep_weight(add(kind::aircraft, i, first_aircraft_card_at_sea), std::ranges::count(heavy, i) > 0);
    if (deck["helipad"].flag())
        add(kind::helicopter, 0, 0);

    // preset_model calls front() on these lists and their numbers index list_model, so neither an
    // empty list nor a number past its end may get through.
    for (const auto& place : places)
        if (place.list_airplane_can_set.empty() ||
            std::ranges::any_of(place.list_airplane_can_set,
                                [&](int number) { return std::size_t(number) >= place.list_model.size(); }))
            deck.fail("the models of card " + std::to_string(place.nm_card) + " do not exist");
}

bool deck_layout::has(kind wanted) const {
    return std::ranges::count(places, wanted, &deck_place::holds) > 0;
}

} // namespace vx
