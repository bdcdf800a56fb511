/*
 * Stages a match between the chosen faction and "ir" with a fixed set of objects, replays earlier
 * plays into it, and then offers, aims and plays the first seat's cards. Building the enemy and
 * then the base fills the list of spots, and a play refers to a spot by its index there. A card is
 * found again by its holder's id and its text, so equal arguments must lead to the same objects in
 * the same order.
 */
#include "lab/cards/proving_ground.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "battleui/cards/card_aim.h"
#include "buildings/game_content.h"
#include "core/capture/capture_point.h"
#include "core/cards/card_holder.h"
#include "core/map/battle_map.h"
#include "core/objects/health.h"
#include "core/objects/hidden.h"
#include "units/air/deck/deck_views.h"
#include "units/air/deck/shelter_deck.h"

namespace vx::lab {
namespace {

// These serve as seat, device and team numbers alike, so they must follow the order of the seats
// in rules_for.
constexpr int player = 0, enemy = 1;
// Room for the largest building, and for a vehicle to pass.
constexpr float plot = 28;

// The callback holds the catalogue by reference, so the catalogue must outlive it.
simulated_match::options rules_for(const catalogue& items, const std::string& faction) {
    return {.seats = {{faction}, {"ir"}}, .adjust = [&items](safeCalculator& settings) {
                for (const auto& item : items.entries())
                    if (!item->key_buy.empty())
                        settings.set_chksum(item->key_buy, 1, false);
                for (const auto& stock : items.stock_keys())
                    settings.set_chksum(stock, 100, false);
            }};
}

// Falls back to the last entry when none has the role, so the list must not be empty.
const std::string& first_like(const std::vector<const catalogue_entry*>& among, std::string_view role) {
    const auto found = std::ranges::find_if(among, [&](auto* each) { return each->is_like(role); });
    return found != among.end() ? (*found)->id : among.back()->id;
}

ray from_above(vec3 spot) {
    return {spot + axis::up * 60.f, -axis::up};
}

// Its row and, for a deck, what its pickers add: each further model, at the first place that takes it.
std::vector<card_face> faces_of(card_holder& holder) {
    auto faces = holder.card_row();
    const auto* deck = holder.get<shelter_deck>();
    if (!deck)
        return faces;
    // The list grows as it is searched: if two empty places take the same model, only the first
    // gets a face for it. Places that already hold an aircraft add nothing.
    for (const auto& place : deck->places)
        for (const int model : place.plan.list_airplane_can_set) {
            const auto shows_it = [&](const card_face& face) {
                return face.card.picture == place.plan.list_model[model]->model;
            };
            if (!place.created_aircraft() && std::ranges::none_of(faces, shows_it))
                faces.push_back(holder.get<deck_views>()->create_face(place, model));
        }
    // A place's launch card has the number and the name of the card that built its unit.
    for (auto& face : faces)
        if (deck->place_of(face.nmcard) && !face.card.is_btn)
            face.card.name += " (launch)";
    return faces;
}

} // namespace

proving_ground::proving_ground(game_content& content, const std::string& faction,
                               const std::vector<play>& prelude)
    : simulated_match(content, rules_for(content.items, faction)) {
    // The enemy comes first and takes spots 0 to 5, so the faction's own buildings start at spot
    // 6.
    build_enemy();
    build_base(*content.items.faction(faction));
    // Both devices get the same changes, since each holds its own copy of the world. Rig numbers
    // restart at 0 on each.
    for (auto& each : devices) {
        each->player->money.add_safe_money(100000);
        for (int number = 0; auto* rig : each->player->all_captured_rig)
            rig->set_owner({number++, netid(player), "team0", netid(player)});
        // Damage leaves healing something to restore: 500 becomes 300.
        for (auto* object : each->player->all_objs.all())
            if (object->team == player)
                object->myhealth->current_health *= 0.6f;
    }
    run_for(1s);
    for (const play& each : prelude) {
        // A play without a card is only a wait, and its settling time still runs below.
        if (!each.card.empty())
            use(each);
        run_for(each.settling_time);
    }
}

// Enemy objects are looked up, and revealed, on the first device, so put must have made them exist
// there by the time it returns.
void proving_ground::build_enemy() {
    const auto show = [&](const std::string& id) {
        (*this)[player].find(id)->myhide->show_enemy();
        spots.push_back((*this)[player].find(id)->position());
    };
    for (const char* id : {"ir_production_item", "ir_anti_air_item", "ir_base_item", "ir_t_karar"})
        show(put_on_land(enemy, id));
    show(put_at_sea(enemy, "ir_tanker", 14));
    // Something to reveal.
    spots.push_back((*this)[player].find(put_on_land(enemy, "ir_gfactory_item"))->position());
}

void proving_ground::build_base(const faction_entry& faction) {
    const auto add_spot = [&](const std::string& id) {
        spots.push_back((*this)[player].find(id)->position());
    };
    // Reserved before anything is built, so that this spot stays empty. It also rules out the plot
    // at the flag, about 8.5 away, where 27 is needed.
    const vec3 open_land = taken.emplace_back(flag(player) + vec3(6, 0, 6));
    const pose dock = (*this)[player].player->map.definition().starts[player].docks.front();
    taken.push_back(dock.position);
    // Naval buildings stand at the dock itself and bypass the search for a free plot.
    for (const auto* item : faction.buildings)
        add_spot(item->role == building_role::navy ? put(player, item->id, dock)
                                                   : put_on_land(player, item->id));
    add_spot(put_on_land(player, first_like(faction.ground, "tank")));
    add_spot(put_at_sea(player, first_like(faction.ships, "warship"), 40));
    spots.push_back(open_land);
    spots.push_back(dock.point({0, 0, 26}));
}

// Tries an 11 by 11 grid around the flag, up to 140 each way, and takes the free plot nearest to
// it. On a tie the first one scanned stays, which keeps the choice repeatable.
std::string proving_ground::put_on_land(int slot, const std::string& id) {
    std::optional<vec3> best;
    for (float x = -5; x <= 5; ++x)
        for (float z = -5; z <= 5; ++z) {
            const vec3 at = flag(slot) + vec3(x, 0, z) * plot;
            // Neighbouring plots are 28 apart, so a limit of 27 admits them despite rounding.
            const bool free =
                std::ranges::none_of(taken, [&](vec3 each) { return flat_distance(each, at) < plot - 1; });
            if (free && (*this)[player].player->map.can_build_on(at, vec2(plot / 2 - 2)) &&
                (!best || flat_distance(at, flag(slot)) < flat_distance(*best, flag(slot))))
                best = at;
        }
    if (!best)
        throw std::runtime_error("there is no room for " + id);
    return put(slot, id, {taken.emplace_back(*best)});
}

// The offset is applied in the dock's own frame. Neither the taken plots nor the map are
// consulted, so the caller must choose a clear distance.
std::string proving_ground::put_at_sea(int slot, const std::string& id, float out) {
    const pose dock = (*this)[player].player->map.definition().starts[slot].docks.front();
    return put(slot, id, dock * pose{axis::forward * out});
}

std::vector<proving_ground::offer> proving_ground::cards() {
    std::vector<offer> found;
    for (auto* each : (*this)[player].player->all_objs.all())
        if (auto* holder = each->get<card_holder>(); holder && !each->client && each->alive() && each->item)
            for (auto& face : faces_of(*holder))
                if (face.mybase && !face.on_tap) {
                    // The text leaves out the holder's id, so two holders of the same item that
                    // offer the same card share one name. Number 3 with aircraft 0 reads "3.0" in
                    // it.
                    auto name = fmt::format("{} {}.{} {}", each->item->id, face.nmcard, face.nm_aircraft,
                                            face.card.name);
                    found.push_back({{each->uid.id, std::move(name)}, std::move(face)});
                }
    return found;
}

// A button needs no aim, so it is accepted at the first spot alone and gets tried once instead of
// once per spot.
bool proving_ground::allows(const card_face& face, std::size_t spot) {
    if (face.card.is_btn)
        return spot == 0;
    card_aim aim(*(*this)[player].player, face);
    aim.trace(from_above(spots[spot]));
    return aim.can_use;
}

// The offers are built afresh on every call, which is why the play is matched by id and text. It
// does not ask whether the spot is allowed; that is up to the caller.
int proving_ground::use(const play& chosen) {
    for (const auto& [offered, face] : cards())
        if (offered.holder == chosen.holder && offered.card == chosen.card) {
            card_aim aim(*(*this)[player].player, face);
            if (!face.card.is_btn)
                aim.trace(from_above(spots[chosen.spot]));
            // Without a traced position the command carries the origin.
            face.mybase->serverdata(face.command(aim.target_pos.value_or(vec3(0)), aim.selected_obj.get()));
            return face.price();
        }
    // Also reached when the card exists but is not on offer at this moment, so a prelude's
    // settling times matter.
    throw std::runtime_error("the same match went another way: \"" + chosen.card + "\" is missing");
}

} // namespace vx::lab
