/*
 * Links the effect names in card data to the functions that build them, and holds helpers that
 * effects share. The lookup happens while blueprints are planned, whereas effect_time yields its
 * duration only when a card is used.
 */
#include "buildings/info/card_effect.h"

#include "buildings/info/effects.h"
#include "core/objects/blueprint.h"
#include "core/objects/hidden.h"
#include "core/objects/looks.h"
#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"
#include "engine/graphics/effects.h"

namespace vx {

// The chosen reader gets the whole card, so it can take its own parameters from it and reject bad
// ones at once.
card_effect read_effect(const data_node& card, blueprint& plan) {
    using namespace effects;
    constexpr std::pair<std::string_view, reader*> known[] = {
        {"steal", steal},
        {"spy", spy},
        {"force_sale", force_sale},
        {"protect_income", protect_income},
        {"disable", disable},
        {"blackout", blackout},
        {"cyber_attack", cyber_attack},
        {"time_bomb", time_bomb},
        {"launch_drone", effects::launch_drone},
        {"reveal", reveal},
        {"reveal_landmark", reveal_landmark},
        {"hide_buildings", hide_buildings},
        {"grant", grant},
        {"heal", heal},
        {"reinforce", reinforce},
        {"super_shield", super_shield},
        {"rage", rage},
        {"move_base", move_base},
        {"mini_lasers", mini_lasers},
        {"intercept_mode", intercept_mode},
    };
    const std::string wanted = card["effect"].text();
    for (const auto& [name, read] : known)
        if (name == wanted)
            return read(card, plan);
    // This call must not return, for no card_effect is left to give back.
    card["effect"].fail("there is no such effect");
}

// If a card has both fields, key_time wins and `time` is not read.
effect_time::effect_time(const data_node& card, const blueprint& plan) {
    if (card["key_time"])
        key = plan.items.setting_key(card["key_time"]);
    else
        fixed = card["time"].number();
}

// The setting is read at every use, with the card's own time as fallback.
seconds effect_time::operator()(const card_use& use) const {
    return seconds(use.player.settings.GetFloat(key, fixed));
}

void show_popup(strct_obj_base& on, std::string_view effect, bool only_where_seen, color tint) {
    if (!only_where_seen || !on.myhide->hide)
        show_popup_above(on, std::string(effect), popup_time, tint);
}

} // namespace vx
