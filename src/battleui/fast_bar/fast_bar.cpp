/*
 * Builds a fast bar's row of cards from the player's buildings, afresh on each call. `scan` picks
 * the buildings, and the carriers where the bar wants them; one of four builders turns them into
 * cards, and `fast_bar::cards` marks the result as fast actions. All but the toggle builder merge
 * equal cards through `card_groups`, whose key can also give the order of the row. The order that
 * `scan` returns decides which building a merged card is wired to. The bars' own settings are read
 * from the faction's table.
 */
#include "battleui/fast_bar/fast_bar.h"

#include <algorithm>

#include "buildings/missile/missile_site.h"
#include "buildings/special/toggle_site.h"
#include "core/content/catalogue.h"
#include "core/myfunc_helper.h"
#include "core/player/pl_controller.h"
#include "units/air/air_craft.h"
#include "units/air/deck/deck_views.h"
#include "units/air/deck/shelter_deck.h"

namespace vx {
namespace {

constexpr std::size_t most_toggles = 8;

using sources = std::vector<strct_obj_base*>;

// Cards that do the same on several buildings become one, with a count.
class card_groups {
public:
    // One card of the finished row. The count starts at 1 when `add` or `count` makes the group,
    // but at 0 when `offer` does, since `offer` leaves the counting to `count`.
    struct group {
        int key;
        card_face face;
        int count_item = 1;
        bool has_face = true;
        // When its card was made.
        int made = 0;
    };
    enum class executor { first, last };

    void add(int key, const card_face& face, executor wired_to) {
        const auto found = std::ranges::find(all, key, &group::key);
        if (found == all.end())
            return all.push_back({key, face});
        ++found->count_item;
        if (wired_to == executor::last)
            found->face = face;
    }

    // A slot that counts a building without taking its card, or takes the card only where none was taken.
    void count(int key) {
        // A slot may be counted before any site has a card for it. Say the first site only counts
        // slot 3: the group has a count of 1 and no face. If the second site offers slot 3 and
        // counts it, the group gains that face and shows 2.
        if (const auto found = std::ranges::find(all, key, &group::key); found != all.end())
            ++found->count_item;
        else
            all.push_back({key, {}, 1, false});
    }
    void offer(int key, const card_face& face) {
        const auto found = std::ranges::find(all, key, &group::key);
        if (found == all.end())
            all.push_back({key, face, 0, true, made++});
        else if (!found->has_face)
            found->face = face, found->has_face = true, found->made = made++;
    }

    void sort() { std::ranges::stable_sort(all, {}, &group::key); }
    // If slot 1 is only counted, slot 2 is then offered (0) and slot 1 is offered later (1), the
    // row reads 2, 1. A group without a face also holds 0, but `faces` drops it.
    void in_making_order() { std::ranges::stable_sort(all, {}, &group::made); }

    // Moves the faces out, so it must be the last call on the groups. A group that never got a
    // face is left out, whatever its count.
    template <class WriteCount>
    std::vector<card_face> faces(WriteCount write_count) {
        std::vector<card_face> row;
        for (auto& each : all)
            if (each.has_face)
                write_count(row.emplace_back(std::move(each.face)), std::to_string(each.count_item));
        return row;
    }

private:
    std::vector<group> all;
    int made = 0;
};

void count_as_price(card_face& face, std::string count) {
    face.txt_cost = std::move(count);
}

bool is_carrier(const strct_obj_base& each) {
    return each.is(unit_type::navy) && each.get<shelter_deck>();
}

// Buildings come first and carriers after them. A merged air card keeps the last face, so a
// carrier that holds the same model takes the card from the buildings.
sources scan(const fast_bar& bar, pl_controller& player) {
    sources found = player.all_objs.buildings_of(player.match.mynetid);
    std::erase_if(found, [&](const strct_obj_base* each) {
        return each->item != bar.building || !each->built() || each->get<card_building>()->disable_period;
    });
    if (bar.carriers)
        for (auto* each : player.all_objs.all())
            if (is_carrier(*each) && !each->client && each->alive() && each->built())
                found.push_back(each);
    return found;
}

// Drones before aircraft, each from the highest model number down.
std::vector<card_face> air_cards(const fast_bar& bar, const sources& decks) {
    // The key is the kind times 100, less the model number. For a kind of value 2, models 3 and 1
    // give 197 and 199, so model 3 stands first. Model numbers must stay below 100, or the keys of
    // two kinds could meet.
    constexpr int models_of_a_kind = 100;
    card_groups groups;
    for (const auto* source : decks) {
        const shelter_deck& deck = *source->get<shelter_deck>();
        for (const auto& place : deck.places) {
            const auto* aircraft = place.aircraft();
            if (!place.created_aircraft() || place.plan.holds == deck_place::kind::helicopter ||
                (aircraft && !aircraft->parked()))
                continue;
            card_face face =
                source->get<deck_views>()->fast_face(place, bar.fixed_ring, bar.setting_unlimited);
            if (place.plan.holds == deck_place::kind::drone && !bar.drone_circle) {
                face.card.key_size_action = deck.layout.launch_card.key_size_action;
                face.card.size_action = deck.layout.launch_card.size_action;
            }
            groups.add(int(place.plan.holds) * models_of_a_kind - place.nm_model(), face,
                       card_groups::executor::last);
        }
    }
    groups.sort();
    return groups.faces(count_as_price);
}

// A slot's card comes from the first site that can fire it, and counts every ready site; a satellite's card
// needs its own cool-down over. Where the bar says so, every slot waits for its own card's cool-down, and
// sites count whether ready or not. The cards stand in the order in which they were made, or by slot.
std::vector<card_face> missile_cards(const fast_bar& bar, const sources& sites) {
    card_groups groups;
    for (const auto* source : sites) {
        missile_site& site = *source->get<missile_site>();
        if (bar.ready_sites && !site.can_use)
            continue;
        for (auto& face : site.card_faces()) {
            // The slot number indexes both the site's rules and its cards, and is the key under
            // which the sites share one card. A slot without a missile is a satellite's.
            const int k = face.nmcard;
            const auto* missile = site.rules.all_missiles[k].missile;
            if (missile && bar.blast_circle)
                face.card.key_size_action = myfunc_helper::find_radius_damage(missile->base_key);
            if (!missile && bar.reveal_circle)
                face.card.key_size_action = site.rules.satellite_key + "_shower_radius";
            const bool cooled = site.allcard[k].canuse;
            if (bar.card_cooldown && !cooled)
                continue;
            const bool offered = bar.record_unlimited ? site.stocked_by_record(k) : site.stocked(k);
            if (offered && (missile || cooled)) {
                // Its own row may grey it for the cool-down that this bar does not ask about.
                face.choosed = false;
                groups.offer(k, face);
            }
            // Only a bar with `card_cooldown` leaves an empty slot out of the count; on the others
            // it counts too.
            if (bar.card_cooldown && !site.stocked(k))
                continue;
            groups.count(k);
        }
    }
    if (bar.by_number)
        groups.sort();
    else
        groups.in_making_order();
    return groups.faces(count_as_price);
}

// A card that is already `choosed` is neither shown nor counted. The count goes into the timer's
// text, which leaves the price free for bars that show it.
std::vector<card_face> ability_cards(const fast_bar& bar, const sources& buildings) {
    card_groups groups;
    for (const auto* source : buildings)
        for (const auto& face : source->get<card_holder>()->card_row())
            if (!face.choosed)
                groups.add(face.nmcard, face, card_groups::executor::last);
    if (bar.by_number)
        groups.sort();
    return groups.faces([&](card_face& face, std::string count) {
        face.txt_timer = std::move(count);
        if (!bar.shows_cost)
            face.txt_cost = "";
    });
}

// Cards are not merged here: each site gives its own. The limit is on the row, so a site without a
// card uses up none of the eight places.
std::vector<card_face> toggle_cards(const fast_bar& bar, const sources& sites) {
    std::vector<card_face> row;
    for (const auto* source : sites) {
        toggle_site& site = *source->get<toggle_site>();
        auto face = site.toggle_card();
        if (!face || row.size() == most_toggles)
            continue;
        if (bar.greys_unloaded)
            face->choosed = !site.loaded();
        row.push_back(std::move(*face));
    }
    return row;
}

} // namespace

std::vector<card_face> fast_bar::cards(pl_controller& player) const {
    const sources found = scan(*this, player);
    auto row = lists == kind::air       ? air_cards(*this, found)
               : lists == kind::missile ? missile_cards(*this, found)
               : lists == kind::ability ? ability_cards(*this, found)
                                        : toggle_cards(*this, found);
    for (auto& face : row)
        face.is_fast_action = true;
    return row;
}

bool fast_bar::rebuilt_after(const strct_obj_base& executor) const {
    return executor.item == building || (carriers && is_carrier(executor));
}

// The names given to `choice` must keep the order of `fast_bar::kind`, because their position is
// cast to the enum: "missile" is 1. Each bar keeps a pointer to its building's catalogue entry, so
// the entry must outlive the bar.
std::vector<fast_bar> read_fast_bars(const catalogue& items, const faction_entry& faction) {
    const data_node rows = data_node::load(data_folder() / "screens" / "fast_bars.toml")[faction.code];
    std::vector<fast_bar> bars;
    for (const auto& row : rows.items())
        bars.push_back({.building = &items.referenced(row["building"]),
                        .lists = fast_bar::kind(row["kind"].choice({"air", "missile", "ability", "toggle"})),
                        .icon = row["icon"].text(),
                        .carriers = row["carriers"].flag(),
                        .blast_circle = row["blast_circle"].flag(),
                        .shows_cost = row["shows_cost"].flag(),
                        .drone_circle = row["drone_circle"].flag(true),
                        .fixed_ring = row["fixed_ring"].flag(),
                        .setting_unlimited = row["setting_unlimited"].flag(),
                        .reveal_circle = row["reveal_circle"].flag(),
                        .ready_sites = row["ready_sites"].flag(true),
                        .card_cooldown = row["card_cooldown"].flag(),
                        .record_unlimited = row["record_unlimited"].flag(),
                        .by_number = row["by_number"].flag(),
                        .greys_unloaded = row["greys_unloaded"].flag()});
    // Has to follow the loop, which is where the keys are read.
    rows.reject_unread();
    return bars;
}

} // namespace vx
