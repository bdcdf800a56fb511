/*
 * Fits a gun to the building and then shells one spot until stopped. Card numbers below
 * `fire_card` choose the gun, `fire_card` itself sets the target and starts `shell_target`, and a
 * higher one stops it. Fitting and every shot push `loaded_at` ahead, and `loaded` holds back the
 * next shot until then. The turret follows in `fixed_update` and has no say in when a shot is
 * fired.
 */
#include "buildings/special/artillery_battery.h"

#include <cmath>

#include "core/art/model_library.h"
#include "core/myfunc_helper.h"
#include "core/objects/blueprint.h"
#include "core/objects/health.h"
#include "core/objects/hidden.h"
#include "core/objects/looks.h"
#include "core/objects/spawn.h"
#include "core/safe_calculator.h"
#include "engine/audio/sound.h"
#include "engine/graphics/effects.h"
#include "engine/world.h"
#include "units/weapons/shell.h"

namespace vx {
namespace {

// Long enough for the gun to turn all the way round.
constexpr seconds aiming_time = 2s;
// The clock runs in steps that do not add up to the reload exactly.
constexpr double reload_slack = 1e-4;

// A wrong model name fails here, while the definition is read, and not at the first use. The usual
// name is returned unchecked.
std::string model_named(const data_node& field, blueprint& plan, std::string_view usual) {
    if (field && !plan.models.has(field.text()))
        field.fail("there is no such model");
    return field.text(usual);
}

} // namespace

artillery_battery::definition::definition(blueprint& plan) : card_building::definition(plan) {
    const data_node& data = plan.item.data;
    for (const auto& each : data["guns"].items())
        all_artilary.push_back({each["damage_set"].text(), model_named(each["model"], plan, "")});
    // Three guns take cards 0 to 2, which makes 3 the fire card. A single gun needs no choice, so
    // the fire card is then 0.
    fire_card = all_artilary.size() > 1 ? int(all_artilary.size()) : 0;
    if (all_artilary.empty() || int(cards.size()) <= fire_card)
        data.fail("needs a gun and a fire card");

    fitting_time = seconds(data["fitting_time"].number(0));
    if (data["key_zarib"])
        key_zarib = plan.items.setting_key(data["key_zarib"]);
    shell_model = model_named(data["shell_model"], plan, "shell");
    scatter = data["scatter"].number();
    aiming = turret::definition(data["aiming"], {});
}

void artillery_battery::on_created() {
    // There is no card to choose a single gun with, so it is fitted at once.
    if (rules.fire_card == 0)
        fit(0);
}

std::vector<card_face> artillery_battery::card_row() {
    auto row = card_building::card_row();
    if (!initilize()) {
        row.resize(rules.fire_card);
        return row;
    }
    // Once a gun is fitted the choice is over. With the gun cards gone, the front of the row is
    // the fire card, which the next line relies on.
    row.erase(row.begin(), row.begin() + rules.fire_card);
    row.front().card.key_size_action = myfunc_helper::find_radius_damage(gun->base_key);
    if (!start_fire())
        row.resize(1);
    return row;
}

std::optional<card_face> artillery_battery::toggle_card() {
    // The last card is the fire card while the battery is idle, and the stop card, where there is
    // one, while it fires.
    return initilize() ? std::optional(card_row().back()) : std::nullopt;
}

bool artillery_battery::loaded() const {
    // With 5 s to wait, a check at 4.99995 s passes. Without the slack that shot would slip to the
    // next check, half a second later.
    return initilize() && game_time() >= loaded_at - reload_slack;
}

bool artillery_battery::accepts(const strct_card& card) const {
    // A gun can be chosen only once. The fire card is accepted during fire too, which moves the
    // fire to a new spot.
    if (card.nm_card < rules.fire_card)
        return !initilize();
    return card.nm_card == rules.fire_card ? initilize() : start_fire();
}

void artillery_battery::carry_out(const strct_card& card) {
    if (card.nm_card < rules.fire_card) {
        fit(card.nm_card);
    } else if (card.nm_card == rules.fire_card) {
        target_pos = flat(card.target_pos);
        set_closed(false);
        // The routine begins again with its aiming time, so the gun can turn to the new target
        // before it fires.
        firing.restart(shell_target());
    } else {
        firing.stop();
        set_closed(true);
        // The rest of the reload is shown on the fire card in whole seconds: 3.2 s left gives 4,
        // and a loaded gun gives 0.
        if (!rules.key_zarib.empty())
            cool_down(rules.fire_card, std::ceil(float(std::max(0., loaded_at - game_time()))));
    }
}

void artillery_battery::fit(int selected_artilary) {
    gun = &rules.all_artilary[selected_artilary];
    if (!gun->model.empty()) {
        entry().view->set_model(world().service<model_library>().get(gun->model));
        show_aura(entry(), "repair", rules.fitting_time);
    }
    // The turret is made after any change of model, because it is built on the view as it now
    // stands.
    mount.emplace(rules.aiming, *entry().view, "canon");
    // The fitting time counts as the first reload.
    loaded_at = game_time() + rules.fitting_time.count();
    cool_down(rules.fire_card, rules.fitting_time.count());
    set_closed(true);
}

// The health follows the battery's mode at the next hit that it takes.
void artillery_battery::set_closed(bool closed) {
    if (rules.key_zarib.empty())
        return;
    in_safe_mode = closed;
    myhealth().safe_mode_factor = [this] {
        return in_safe_mode ? settings().GetFloat(rules.key_zarib, 1) : 1;
    };
    entry().view->play("close", closed ? 1 : -1);
}

// It goes by the clock and not by the turret, so that every copy fires the same shots.
routine artillery_battery::shell_target() {
    co_await wait(aiming_time);
    // The half-second checks round the reload up: one of 1.2 s gives a shot every 1.5 s.
    for (;; co_await wait(0.5s))
        if (loaded() && !disable_period && entry().built())
            shoot();
}

void artillery_battery::shoot() {
    const auto damage = myfunc_helper::getallstr_dmg_base(settings(), gun->base_key);
    loaded_at = game_time() + damage.reload_time;

    // The copies' own random sources run apart, so the scatter comes from the number of the shot.
    const vec3 spot = target_pos + random_source(++shots).in_unit_disc() * rules.scatter;
    const pose muzzle = entry().view->anchor_pose("canon_muzzle0");
    // A farther spot gets a slower and higher arc: at a distance of 240 the shell flies 5 s and
    // rises 48.
    const float distance = flat_distance(position(), spot);
    fire_shell(myplctrl(), {.by = made_by(myuid()),
                            .start_pos = muzzle.position,
                            .target = spot,
                            .str_damage = damage,
                            .direct_shoot = false,
                            .arc_time = seconds(2 + distance / 80),
                            .hieght = 8 + distance / 6,
                            .model = rules.shell_model});
    if (myhide().visible()) {
        play_effect(world(), "muzzle_flash", muzzle, 2.2f);
        play_effect(world(), "dust_puff", {position()}, effect_size(entry()) * 0.6f);
    }
    play_sound(world(), "cannon", position());
}

void artillery_battery::on_dead() {
    firing.stop();
    mount.reset();
}

void artillery_battery::fixed_update() {
    // After a stop the turret is still moved until it is back at rest. An empty mount, before
    // fitting or after death, ends the step here.
    if (!mount || disable_period || (!start_fire() && mount->at_rest()))
        return;
    if (start_fire())
        mount->aim_at(self().world_pose(), target_pos);
    else
        mount->rest();
    mount->pose_model(*entry().view);
}

} // namespace vx
