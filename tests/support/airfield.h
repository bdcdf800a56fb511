// A battle in which the first player has an airport or a carrier, and short ways to work its cards.
#pragma once

#include "core/cards/card_holder.h"
#include "support/battle.h"
#include "units/air/air_craft.h"
#include "units/air/deck/deck_views.h"
#include "units/air/deck/shelter_deck.h"

namespace vx {

struct airfield : test_battle {
    explicit airfield(const std::string& faction = "ir") : airfield(options{.seats = {{faction}, {"us"}}}) {}
    // The first seat's faction has the airport.
    explicit airfield(const options& setup) : test_battle(setup) {
        home =
            put(0, test_content().items.faction(setup.seats[0].faction)->building(building_role::airport)->id,
                near_flag(0, 0, 25));
    }

    std::string home;

    shelter_deck& deck(std::size_t on_device = 0) { return get<shelter_deck>(home, on_device); }
    card_holder& holder() { return get<card_holder>(home); }
    // On the way to the enemy.
    vec3 ahead(float distance) const { return flag(0) + direction_of(flag(1) - flag(0)) * distance; }
    void set(const std::string& key, int value) { (*this)[0].settings.set_chksum(key, value); }

    void send(const strct_card& card) {
        holder().serverdata(card);
        run_for(0.2s);
    }

    strct_card create_card(int nm_card, int model = 0, int weapon = 0) {
        return get<deck_views>(home).create_face(*deck().place_of(nm_card), model, weapon).command({});
    }

    // Gives the new unit's id.
    std::string build(int nm_card, int model = 0, int weapon = 0) {
        const strct_card card = create_card(nm_card, model, weapon);
        send(card);
        return card.created_uid;
    }

    card_face face(int nm_card) {
        for (const auto& each : holder().card_row())
            if (each.nmcard == nm_card)
                return each;
        throw std::runtime_error("no card " + std::to_string(nm_card));
    }

    // Over the sea a ground patrol must be dropped on something there, as the card panel asks.
    void patrol(int nm_card, vec3 over, const strct_obj_base* on = nullptr) {
        strct_card card = face(nm_card).command(over, on);
        card.is_patrol = true;
        send(card);
    }

    void recall(int nm_card) {
        strct_card card = face(nm_card).command({});
        card.returntoairport = true;
        send(card);
    }

    // Runs until the aircraft is in that mode on every device.
    bool reaches(const std::string& id, mode_plane mode, seconds limit = 90s) {
        return run_until(
            [&] { return get<air_craft>(id, 0).mymode == mode && get<air_craft>(id, 1).mymode == mode; },
            limit);
    }

    bool goes(const std::string& id, seconds limit) {
        return run_until([&] { return !(*this)[0].find(id) && !(*this)[1].find(id); }, limit);
    }

    void hit(const std::string& id, float damage) {
        for (auto& each : devices)
            each->find(id)->myhealth->act_damage(damage, netid(1 - each->find(id)->team));
    }

    float lost_health(const std::string& id, std::size_t on_device = 0) {
        return get<health>(id, on_device).max_health - get<health>(id, on_device).current_health;
    }
};

} // namespace vx
