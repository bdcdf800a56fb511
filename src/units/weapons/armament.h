// All the weapon modules of one object. Its owner scans for enemies and hands them over; the modules aim by
// themselves at every step. Add it after the object's nav_agent, which tells them whether it stands still.
#pragma once

#include "core/messages.h"
#include "core/objects/match_component.h"
#include "engine/space/space.h"
#include "units/weapons/weapon.h"

namespace vx {

class luncher_mngr;

class armament final : public match_component, public receiver<msg::dead> {
public:
    struct definition {
        // The entry's own modules.
        explicit definition(blueprint& plan);
        // These modules, all on the model's parts and anchors of this prefix: a site's automatic weapons.
        definition(blueprint& plan, const std::vector<module_entry>& modules, const std::string& prefix);

        // In the order in which they get each contact.
        std::vector<std::unique_ptr<weapon::definition>> modules;
    };

    explicit armament(const definition& rules) : rules(rules) {}

    // The stealthy targets that its launchers engage; no other module engages any.
    stealth_sight launcher_sight;
    // A helicopter clears this while it moves.
    bool aims = true;

    const std::vector<std::unique_ptr<weapon>>& weapons() const { return all; }
    std::vector<luncher_mngr*> launchers() const;
    bool has(weapon_kind kind) const;
    // Drops every module but the one with this settings key, or all of them: a site's choice of mode.
    void keep_only(std::string_view base_key);

    // One scan's contacts, nearest first, with the ordered target if there is one. Not to the suicide charge.
    void offer_contacts(strct_obj_base* enemy_target, std::span<const contact> contacts);
    // The ordered target alone, to the modules of one kind.
    void offer_target(weapon_kind kind, strct_obj_base& enemy_target, stealth_sight sees = {});
    // The same to every module but the suicide charge.
    void offer_target(strct_obj_base& enemy_target);

    void forget_targets(std::optional<weapon_kind> kind = std::nullopt);
    // Forgets every target and ends the salvos and drone launches under way. The reloads run on, so that
    // the modules fire again once their owner takes up a fight.
    void stop_all();
    void receive(const msg::dead&) override;

private:
    void awake() override;
    void fixed_update() override;

    const definition& rules;
    std::vector<std::unique_ptr<weapon>> all;
    // False while every module is at rest, which only an offer can change.
    bool alert = false;
};

// Replaces `found` with the enemies whose boxes lie within the range: nearest first, ties in creation order.
// Wrecks are left out.
void scan_for_enemies(const strct_obj_base& from, float range, std::vector<contact>& found);

} // namespace vx
