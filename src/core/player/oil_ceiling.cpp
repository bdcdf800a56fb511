/*
 * Adds up, second by second, the oil that each room player's rigs or tankers bring, and tests a
 * reported total against that sum plus a lead. The same two mode tests choose both the income and
 * the lead, so the two always follow one rule.
 */
#include "core/player/oil_ceiling.h"

#include <algorithm>

#include "core/capture/capture_point.h"
#include "core/content/catalogue.h"
#include "core/objects/strct_obj_base.h"
#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"

namespace vx {
namespace {

// As long as a cut that a match survives.
constexpr float lead_seconds = 30;

} // namespace

void oil_ceiling::count_second() {
    for (const auto& player : rules.match.room.players)
        earned[player.netid] += income_each_second(player.netid);
}

bool oil_ceiling::believable(const std::string& owner, float total) const {
    return total <= earned_by(owner) + lead(owner);
}

float oil_ceiling::earned_by(const std::string& owner) const {
    const auto found = earned.find(owner);
    // A player not counted yet has earned 0, which leaves only the lead.
    return found == earned.end() ? 0 : float(found->second);
}

bool oil_ceiling::rigs_pay() const {
    return rules.settings.GetFloat("sv_is_oil_mode", 0) == 2 &&
           rules.match.room.battle_mode != map_kind::new_ground;
}

bool oil_ceiling::tankers_pay() const {
    return rules.settings.GetFloat("sv_is_oil_mode", 0) == 1;
}

float oil_ceiling::income_each_second(const std::string& owner) const {
    if (rigs_pay())
        return capture_point::oil_each_second *
               float(std::ranges::count_if(rules.all_captured_rig,
                                           [&](const capture_point* rig) { return rig->owner == owner; }));
    if (tankers_pay())
        return tanker_oil_step *
               float(std::ranges::count_if(rules.all_objs.all(), [&](const strct_obj_base* unit) {
                   return unit->uid.owner == owner && unit->item && unit->item->data["is_tracker"].flag();
               }));
    return 0;
}

// Where nothing pays oil, nobody can have any.
float oil_ceiling::lead(const std::string& owner) const {
    // Takes every rig in the list, not just the owner's, since its game may have captured others
    // that this copy has not heard of.
    if (rigs_pay())
        return lead_seconds * capture_point::oil_each_second * float(rules.all_captured_rig.size());
    // Allows for at least one tanker: with none or one seen here the lead is 30 * 100 = 3000, with
    // three it is 9000.
    if (tankers_pay())
        return lead_seconds * std::max(income_each_second(owner), tanker_oil_step);
    return 0;
}

} // namespace vx
