// The missile site of every faction, and the intelligence building of the one that has none. It has a card
// for each of its missiles, and may have a satellite card before them. Counted missiles come out of the
// player's stock, one for each card however many it fires.
#pragma once

#include "buildings/card_building.h"
#include "buildings/missile/launch_schedule.h"

namespace vx {

class launch_pads;
struct missile_flight;

class missile_site final : public card_building {
public:
    struct slot {
        // Null for the satellite card.
        const catalogue_entry* missile = nullptr;
        launch_schedule schedule;
        // The launcher record's own flag, set from the missile's built-in "_is_unlimited". Only the is fast
        // bar reads it; everything else asks the settings.
        bool is_unlimited = false;
    };

    struct definition : card_building::definition {
        explicit definition(blueprint& plan);

        // One for each card.
        std::vector<slot> all_missiles;
        // The base of the settings of the satellite's reveal, and the model of the rocket that takes it up.
        std::string satellite_key, satellite_carrier;
        // Without this building the missile cards cannot be used.
        const catalogue_entry* missiles_need = nullptr;
        // The damage set that its missiles leave behind while one of the owner's buildings rages.
        std::string rage_chimical;
        // This card cools for its own period from the site's creation and after every card. When it is used
        // itself, the others cool as they do after `light_card`.
        int slow_card = -1, light_card = 0;
        // False where a launch leaves the building's ready flag alone, so that only the cards cool.
        bool launch_clears_ready = true;
    };

    explicit missile_site(const definition& rules) : card_building(rules), rules(rules) {}

    const definition& rules;

    std::vector<card_face> card_row() override;
    // The row as `card_row` draws it, but without marking a spent card not ready: the fast bars only read.
    std::vector<card_face> card_faces();
    void serverdata(strct_card card) override;
    // Whether the player's stock and the site's prerequisite let card `nm_card` fire, whatever its
    // cool-down. A card without a missile always may.
    bool stocked(int nm_card) const;
    // The same, with the launcher's own unlimited flag in place of the setting: in stock means at least 1.
    bool stocked_by_record(int nm_card) const;

private:
    void on_created() override;
    bool accepts(const strct_card& card) const override;
    void carry_out(const strct_card& card) override;
    void on_dead() override;

    // Nothing for a missile that is not counted, and on a copy that is not the owner's.
    std::optional<int> stock_of(const catalogue_entry& missile) const;
    void cool_after(int nm_card);
    launch_pads& pads();
    void launch_satellite();
    void add_missile_nm();
    routine spawn_missiles(const slot& from, strct_card card);
    routine show_launches(const slot& from);
    routine spawn_missile_cruse(const slot& from, strct_card card);
    object& launch(missile_flight flight, bool skinned = true);

    std::vector<handle<object>> on_rails;
};

} // namespace vx
