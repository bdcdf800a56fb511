// Hits, healing and destruction. Every copy of the match applies hits by itself, but online an object dies
// when its owner's copy reports it, on that copy too as the report comes back; a copy where it is spent only
// waits for that word.
#pragma once

#include "core/objects/match_component.h"
#include "engine/deadline.h"

namespace vx {

class health_display;

class health final : public match_component {
public:
    explicit health(float maximum) : current_health(maximum), max_health(maximum) {}

    // After writing these two, call `refresh_looks`.
    float current_health, max_health;
    bool is_dead = false;

    // `owner` is the attacker, whose own objects take no damage.
    void act_damage(float damage, const std::string& owner);
    void act_dead(const std::string& owner);
    // Asked before each hit, which is absorbed when it says so: an aircraft's flares.
    std::function<bool()> absorbs_hit;

    // None of these revives the dead or passes the maximum.
    void recive_health(float percent);
    void start_increase_health_by_increaser(float amount);
    void start_tractor_increase_health(bool additional_health);
    bool repairing() const { return repair.running(); }
    // When it was last hit, and when its running repair began, in game time.
    double last_hit() const { return hit_at; }
    double repair_began() const { return repair_at; }
    // The id of the repair aura that serves it. The claim outlives the aura: only the aura releases it.
    std::optional<std::string> myicreaser;

    // Once for each object.
    void add_percent_max_health(float fraction);
    bool cant_health_increse = false;
    // Cuts the health to half of the maximum.
    void cyber_attack();
    // A closed artillery battery's health counts `factor` times over; 1 opens it again.
    void set_safe_mode(float factor);
    // Asked at each hit, before anything else: the factor that the battery's mode asks for now.
    std::function<float()> safe_mode_factor;

    // Absorbs every hit for 10 s, or until a radar contact clears the flag.
    void start_super_shield();
    bool super_shield = false, cant_super_shield = false;

    // Spent here and waiting for the owner's report of the loss to come back, or for as long as the owner
    // plays on: its weapons hold fire meanwhile, so that a copy which never reports its units' losses keeps
    // no army alive on the others.
    bool spent_here() const { return awaiting_word; }

    // Weapons book what they have fired, so that others spare a target that is as good as dead.
    // The booking lasts 2 s from the last shot.
    void start_tmpdmg_remover(float expected_damage);
    bool worth_a_shot() const { return tmp_damager <= tmp_curent_health; }
    float tmp_damager = 0, tmp_curent_health = 0;

    // Looks. In a world that is not drawn they do nothing.
    void refresh_looks();
    void show_healthbar(seconds time = 5s);
    void hide_healthbar();
    void active_black_disable();
    void reset_black_disable();
    // Null in a world that is not drawn.
    health_display* display() const { return looks; }

private:
    void awake() override;
    void heal(float amount);
    routine tractor_increase_health(bool additional_health);
    void destroy_building(const std::string& destroyer);
    // Whether the owner's copy tells the others of this object's death.
    bool reported() const;
    bool awaits_owners_word() const;
    // Until the owner's copy reports the loss, or the owner leaves the match.
    routine await_owners_word(std::string destroyer);
    static constexpr float spent_sliver = 0.01f;

    health_display* looks = nullptr;
    float safe_factor = 1;
    bool max_health_incresed = false;
    bool awaiting_word = false;
    double hit_at = -1e9, repair_at = -1e9;
    deadline cort_supershield, cort_tmp_damager;
    routine_slot repair, owners_word;
};

} // namespace vx
