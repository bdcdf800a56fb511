// The anti-air site of every faction. Once built it scans for enemies, reveals them to its team, and hands
// them to its weapon. A site with mode cards does nothing until one is bought, once and for good; a mode is a
// weapon, or a shield for the income buildings around it.
#pragma once

#include "buildings/card_building.h"
#include "engine/deadline.h"
#include "engine/space/space.h"

namespace vx {

class armament;
struct module_entry;

class anti_air_site final : public card_building {
public:
    struct definition : card_building::definition {
        explicit definition(blueprint& plan);

        seconds first_scan;
    };

    explicit anti_air_site(const definition& rules) : card_building(rules), rules(rules) {}

    // The weapon or shield in use; null until a mode is bought.
    const module_entry* mode() const { return active; }
    // For a time it scans faster, and engages hypersonic missiles too.
    void start_time_hit_balestic();
    bool can_hit_balestic() const { return intercept.running(); }

    std::vector<card_face> card_row() override;

private:
    void on_created() override;
    // Only a mode card, before a mode is bought.
    bool accepts(const strct_card& card) const override {
        return !active && std::size_t(card.nm_card) < rules.cards.size();
    }
    void carry_out(const strct_card& card) override;
    void on_selected() override { set_cirlce(); }
    void on_dead() override;

    void take_up(const module_entry& mode);
    bool is_shield() const;
    void start_chk_anti_air(seconds first, seconds period);
    routine ChkCoroutine(seconds first, seconds period);
    void chk();
    void protoction_for_anti_hack();
    void set_cirlce();

    const definition& rules;
    armament* weapons = nullptr;
    const module_entry* active = nullptr;
    float radar_range = 0, range = 0;
    std::vector<contact> contacts;
    routine_slot coroutine_antiair;
    deadline intercept;
    handle<object> circle;
};

} // namespace vx
