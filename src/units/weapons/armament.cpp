/*
 * Builds an object's weapons from its blueprint and drives them in two phases: offers hand them
 * targets, and fixed_update lets them act on what they took. The definitions are sorted once by
 * kind, and awake makes the weapons in that order, which is also the order of offers. Each offer
 * raises `alert`, and fixed_update keeps it raised while a module is busy, so an armament at rest
 * costs one test a step. A death message disables the component and drops the targets.
 */
#include "units/weapons/armament.h"

#include <algorithm>

#include "core/objects/blueprint.h"
#include "engine/world.h"
#include "units/air/dron_mngr.h"
#include "units/weapons/canon_mngr.h"
#include "units/weapons/instant_weapon.h"
#include "units/weapons/luncher_mngr.h"
#include "units/weapons/self_explode_mngr.h"

namespace vx {
namespace {

// Null for the modules that are no weapons: a repair aura, a site's shield.
std::unique_ptr<weapon::definition> define(blueprint& plan, const module_entry& module,
                                           const std::string& prefix) {
    const std::string& word = module.word;
    const auto instant = [&](weapon_kind kind) {
        return std::make_unique<instant_weapon::definition>(kind, plan, module, prefix);
    };
    if (word == "canon")
        return std::make_unique<canon_mngr::definition>(plan, module, prefix);
    if (word.starts_with("luncher") || word == "ajdar")
        return std::make_unique<luncher_mngr::definition>(plan, module, prefix);
    // The charge is the one weapon here that gets no prefix.
    if (word == "self_explode" || word == "entehari")
        return std::make_unique<self_explode_mngr::definition>(plan, module);
    if (word == "dron")
        return std::make_unique<dron_mngr::definition>(plan, module, prefix);
    if (word == "lmg")
        return instant(weapon_kind::lmg);
    if (word == "laser")
        return instant(weapon_kind::laser);
    if (word == "radar")
        return instant(weapon_kind::radar);
    if (word == "disable")
        return instant(weapon_kind::disable);
    return nullptr;
}

} // namespace

armament::definition::definition(blueprint& plan) : definition(plan, plan.item.modules, {}) {}

armament::definition::definition(blueprint& plan, const std::vector<module_entry>& from,
                                 const std::string& prefix) {
    // With an empty prefix each module goes by its own word, so "canon" uses the prefix "canon";
    // otherwise all share the given one. Null results are dropped here.
    for (const auto& module : from)
        if (auto defined = define(plan, module, prefix.empty() ? module.word : prefix))
            modules.push_back(std::move(defined));
    // Stable, so modules of equal kind keep the order of the entry.
    std::ranges::stable_sort(modules, {}, &weapon::definition::kind);
}

void armament::awake() {
    for (const auto& module : rules.modules)
        all.push_back(module->make(entry()));
}

// Makes new weapons from the definitions instead of filtering the old ones, so pointers from
// weapons() or launchers() do not survive the call. A key that matches nothing leaves no weapon.
void armament::keep_only(std::string_view base_key) {
    all.clear();
    for (const auto& module : rules.modules)
        if (module->base_key == base_key)
            all.push_back(module->make(entry()));
}

std::vector<luncher_mngr*> armament::launchers() const {
    std::vector<luncher_mngr*> found;
    for (const auto& each : all)
        if (each->kind == weapon_kind::luncher)
            found.push_back(static_cast<luncher_mngr*>(each.get()));
    return found;
}

bool armament::has(weapon_kind kind) const {
    return std::ranges::count(all, kind, &weapon::kind) > 0;
}

void armament::offer_contacts(strct_obj_base* enemy_target, std::span<const contact> contacts) {
    alert = true;
    // One bit for each module that a further contact could still concern.
    std::uint32_t open = 0;
    // Bit i stands for all[i], which limits an object to 32 modules. If the second of three is the
    // suicide charge, `open` starts as 1 + 4 = 5.
    for (std::size_t i = 0; i < all.size(); ++i)
        open |= std::uint32_t(all[i]->kind != weapon_kind::self_explode) << i;

    // Ends early once no module wants more or a death disables the component. Without contacts
    // nothing is offered, not even the ordered target.
    for (auto next = contacts.begin(); open && next != contacts.end() && enabled; ++next)
        for (std::size_t i = 0; i < all.size(); ++i) {
            const stealth_sight sees =
                all[i]->kind == weapon_kind::luncher ? launcher_sight : stealth_sight{};
            // A true answer closes this module's bit; the others go on to the next contact.
            if (open >> i & 1 &&
                all[i]->offer(enemy_target, strct_obj_base::of(*next->shape), next->distance, sees))
                open &= ~(1u << i);
        }
}

void armament::offer_target(weapon_kind kind, strct_obj_base& enemy_target, stealth_sight sees) {
    alert = true;
    // The null contact at infinite distance leaves the ordered target as the sole candidate.
    for (const auto& each : all)
        if (each->kind == kind && enabled)
            each->offer(&enemy_target, nullptr, INFINITY, sees);
}

void armament::offer_target(strct_obj_base& enemy_target) {
    using enum weapon_kind;
    for (const auto kind : {canon, luncher, lmg, dron, disable, radar, laser})
        offer_target(kind, enemy_target);
}

void armament::forget_targets(std::optional<weapon_kind> kind) {
    for (const auto& each : all)
        if (!kind || each->kind == kind)
            each->enemy = nullptr;
}

void armament::stop_all() {
    forget_targets();
    for (const auto& each : all)
        if (each->kind == weapon_kind::luncher)
            static_cast<luncher_mngr&>(*each).action_luncher_stop();
        else if (each->kind == weapon_kind::dron)
            static_cast<dron_mngr&>(*each).action_luncher_stop();
}

void armament::fixed_update() {
    // `aims` must be tested first: while it is false the alert is not consumed, so offers made
    // meanwhile still take effect later.
    if (!aims || !std::exchange(alert, false))
        return;
    for (const auto& each : all)
        if (!each->idle()) {
            // Raised again even if this step brings the module to rest; the next step then finds
            // it idle and lets the alert lapse.
            each->control();
            alert = true;
        }
}

void armament::receive(const msg::dead&) {
    enabled = false;
    forget_targets();
}

void scan_for_enemies(const strct_obj_base& from, float range, std::vector<contact>& found) {
    found.clear();
    // Written as a negation so that NaN is refused along with zero and negative ranges. The list
    // is already cleared by then.
    if (!(range > 0))
        return;
    from.world().space().overlap_sphere(from.position(), range, from.enemy_layers(), found,
                                        space::order::nearest_first);
    // Erasing keeps the order, so the result stays nearest first.
    std::erase_if(found, [](const contact& each) { return !strct_obj_base::of(*each.shape)->alive(); });
}

} // namespace vx
