#include "core/objects/health.h"

#include <algorithm>

#include "core/messages.h"
#include "core/objects/health_display.h"
#include "core/objects/wreck.h"
#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"
#include "engine/log.h"

namespace vx {

void health::awake() {
    if (myplctrl().drawn)
        looks = &self().add<health_display>();
}

void health::act_damage(float damage, const std::string& owner) {
    if (is_dead || myplctrl().match.game_end || owner == myuid().owner)
        return;
    if (safe_mode_factor)
        set_safe_mode(safe_mode_factor());
    if (super_shield && !cant_super_shield) {
        if (looks)
            looks->effct_supershield();
        return;
    }
    if (absorbs_hit && absorbs_hit())
        return;
    if (entry().is(unit_type::building) && !client())
        myplctrl().on_building_hit(position());

    current_health -= damage;
    hit_at = myplctrl().game_time();
    refresh_looks();
    show_healthbar();
    if (current_health > 0) {
        if (looks)
            looks->show_damage(damage);
        return;
    }
    // Only the owner's copy tells the others, which take an object's loss from nobody else: so they wait for
    // its word, or an object that the owner's copy saw survive would be gone here alone.
    if (awaits_owners_word()) {
        // Meanwhile it is held at a sliver, and stays a target: the weapons here choose as on the owner's
        // copy, so that the two fights do not part ways over it.
        current_health = spent_sliver;
        const bool newly_spent = !std::exchange(awaiting_word, true);
        refresh_looks();
        // The owner's copy, too, takes the loss only as its report comes back, as it carries out its own
        // commands: so every copy takes it in the order in which the game server passed it on among the
        // commands. Taken at once, a command given just before, which the others carry out, would find the
        // object gone here: a navy yard's ship would be made on the other copies alone.
        if (!client()) {
            if (newly_spent)
                myplctrl().sv.sv_send_explode_obj({myuid().id, owner});
            return;
        }
        // Another player's object waits for as long as its owner plays on: a copy that fell silent is given
        // up by the game server, which then tells the others that the player has left. Taking it sooner would
        // part the copies whenever the owner's own fight spared it. A unit held so holds fire here, which
        // keeps a silent copy's spent units from fighting on here.
        if (!owners_word.running())
            owners_word.restart(await_owners_word(owner));
        return;
    }
    act_dead(owner);
    if (!client() && reported())
        myplctrl().sv.sv_send_explode_obj({myuid().id, owner});
}

routine health::await_owners_word(std::string destroyer) {
    while (awaits_owners_word())
        co_await wait(1s);
    log_warning(world(), "took the loss of " + myuid().id + ", whose owner has left the match");
    act_dead(destroyer);
}

bool health::reported() const {
    return !entry().is(unit_type::missile) && !myuid().id.empty();
}

// Offline, in a replay, or once the owner has left the match, nobody will tell, and each copy decides.
bool health::awaits_owners_word() const {
    pl_controller& player = myplctrl();
    if (!reported() || player.match.offline_mode || player.match.its_replay)
        return false;
    if (!client())
        return true;
    const player_model* owner = player.match.find_player(myuid().owner);
    return owner && !owner->leftroom;
}

void health::act_dead(const std::string& owner) {
    if (std::exchange(is_dead, true))
        return;
    awaiting_word = false;
    current_health = 0;
    repair.stop();
    owners_word.stop();
    refresh_looks();

    switch (myuid().mytype) {
    case unit_type::building:
        destroy_building(owner);
        self().send(msg::dead{});
        self().destroy();
        break;
    case unit_type::navy:
        hide_healthbar();
        takhrib_navy(entry());
        self().send(msg::dead{});
        self().destroy();
        break;
    case unit_type::ground_unit:
        self().send(msg::dead{});
        hide_healthbar();
        invoke(5s, [this] { self().destroy(); });
        break;
    case unit_type::heli:
        self().send(msg::dead{});
        hide_healthbar();
        break;
    case unit_type::airplane:
    case unit_type::dron:
    case unit_type::missile:
        self().send(msg::shot_down{});
        break;
    }
}

void health::destroy_building(const std::string& destroyer) {
    pl_controller& player = myplctrl();
    const bool by_enemy = player.scores.add_building_xplode(myuid(), destroyer);
    // The bounty is the local player's alone: a computer player's card earns it nothing.
    if (by_enemy && !player.computer_player(destroyer) &&
        player.all_objs.has_ability(destroyer, ability::save_money))
        player.pay(destroyer, int(settings().GetFloat("tr_money_per_explode_building", 0)));
    takhrib_building(entry());
    player.scores.set_damage_result(max_health / safe_factor, myuid().owner);
    player.on_building_gone();
}

void health::heal(float amount) {
    // Spent here, it is as good as dead until its owner's copy speaks.
    if (is_dead || awaiting_word)
        return;
    current_health = std::min(max_health, current_health + amount);
    refresh_looks();
}

void health::recive_health(float percent) {
    heal(max_health * percent / 100);
}

void health::start_increase_health_by_increaser(float amount) {
    if (current_health < max_health)
        show_healthbar();
    heal(amount);
}

void health::start_tractor_increase_health(bool additional_health) {
    if (is_dead)
        return;
    repair_at = myplctrl().game_time();
    repair.restart(tractor_increase_health(additional_health));
}

// A tick may take the health past the maximum; the next one puts it back and ends the repair. The extra
// healing is read at every tick, so that a refreshed setting counts from the next one.
routine health::tractor_increase_health(bool additional_health) {
    for (;;) {
        co_await wait(1s);
        if (current_health >= max_health)
            break;
        // Spent here, it is as good as dead until its owner's copy speaks.
        if (!awaiting_word) {
            current_health += 1;
            if (additional_health)
                current_health += settings().GetFloat("ru_additional_health", 0) / 100;
            refresh_looks();
        }
    }
    current_health = max_health;
    refresh_looks();
}

void health::add_percent_max_health(float fraction) {
    if (is_dead || cant_health_increse || std::exchange(max_health_incresed, true))
        return;
    const float bonus = max_health * fraction;
    max_health += bonus;
    // Both grow by the same bonus, wherever the health stood.
    if (!awaiting_word)
        current_health += bonus;
    refresh_looks();
}

void health::cyber_attack() {
    current_health = std::min(current_health, max_health / 2);
    refresh_looks();
}

void health::set_safe_mode(float factor) {
    if (!(factor > 0))
        factor = 1;
    const float change = factor / std::exchange(safe_factor, factor);
    current_health *= change;
    max_health *= change;
}

void health::start_super_shield() {
    super_shield = true;
    cort_supershield.set(*this, 10s, [this] { super_shield = false; });
}

void health::start_tmpdmg_remover(float expected_damage) {
    tmp_damager += expected_damage;
    if (tmp_curent_health == 0)
        tmp_curent_health = current_health;
    cort_tmp_damager.set(*this, 2s, [this] { tmp_damager = tmp_curent_health = 0; });
}

void health::refresh_looks() {
    if (looks)
        looks->set_visual_health();
}

void health::show_healthbar(seconds time) {
    if (looks)
        looks->show_healthbar(time);
}

void health::hide_healthbar() {
    if (looks)
        looks->hide_bar();
}

void health::active_black_disable() {
    if (looks)
        looks->set_black_disable(true);
}

void health::reset_black_disable() {
    if (looks)
        looks->set_black_disable(false);
}

} // namespace vx
