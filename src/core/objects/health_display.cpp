/*
 * Turns the numbers that health keeps into looks. set_visual_health() reads the current share of
 * the maximum and passes it on to the bar, the model's darkness and the fire. The bars' object is
 * made by overhead() when first needed and afterwards only switched on and off, by hand or by the
 * deadline `bar_shown`. The damage figure hangs on that same object but runs on its own deadline.
 */
#include "core/objects/health_display.h"

#include <algorithm>
#include <cmath>

#include "core/objects/health.h"
#include "core/objects/hidden.h"
#include "core/objects/looks.h"
#include "core/player/pl_controller.h"
#include "engine/graphics/effects.h"
#include "engine/graphics/shapes.h"

namespace vx {
namespace {

constexpr float bar_height = 0.32f;

// Another team's bar is red at any health. On the local player's team a share of 0.2 gives orange,
// 0.4 yellow, and 0.5 or more green.
color bar_color(const strct_obj_base& of, float share) {
    if (of.team != team_index(of.myplctrl.match.team_tag))
        return rgb(0xf0483c);
    return share < 0.25f ? rgb(0xff8a3c) : share < 0.5f ? rgb(0xf2cf3a) : rgb(0x58d858);
}

} // namespace

vec3 health_display::top() const {
    return {0, entry().mybox->world_box().half_size.y + 1, 0};
}

// The bars hang on the model, so that they are hidden along with it.
object& health_display::overhead() {
    if (!bars) {
        bars = myhide().model().create_child("bars");
        bars->set_active(false);
        const vec3 size = entry().mybox->world_box().half_size;
        healthbar = &bars->add<bar_view>();
        healthbar->offset = top();
        // Aircraft park wing to wing, where bars as wide as they are would run together.
        const float widest = entry().is(unit_type::airplane) || entry().is(unit_type::heli) ? 2.6f : 7;
        // Half sizes of 3 and 2 give a width of 5. With 4 and 4 the sum of 8 is cut to 7, or to
        // 2.6 for aircraft.
        healthbar->size = {std::clamp(size.x + size.z, 2.f, widest), bar_height};
    }
    return *bars;
}

bar_view& health_display::add_bar(color tint) {
    // overhead() has to come first, as it makes the `healthbar` whose size is read below. The
    // first extra bar sits 0.6 under the top, the second 1.2.
    auto& bar = overhead().add<bar_view>();
    bar.offset = top() - axis::up * (0.6f * float(++extra_bars));
    bar.size = healthbar->size * vec2(1, 0.7f);
    bar.tint = tint;
    return bar;
}

void health_display::set_visual_health() {
    const health& state = myhealth();
    // A maximum of zero counts as empty instead of dividing by it, and the clamp covers a repair
    // tick that passes the maximum.
    const float share =
        state.max_health > 0 ? std::clamp(state.current_health / state.max_health, 0.f, 1.f) : 0;
    if (bars) {
        healthbar->fill = share;
        healthbar->tint = bar_color(entry(), share);
    }
    // Undamaged is 0, half health 0.25, and close to death nearly 0.5. The black state overrides
    // these with 0.75, and spent health overrides both with 1.
    if (auto* view = entry().view.get())
        view->darkness = state.current_health <= 0 ? 1 : black_disable_active ? 0.75f : 0.5f - 0.5f * share;
    set_burning(share < 0.5f && !entry().is(unit_type::missile));
}

void health_display::set_burning(bool on) {
    if (on && !flames && entry().view) {
        const model& shape = entry().view->model();
        flames = entry().view->self().create_child("flames");
        const float size = std::clamp(glm::length(shape.bounds.half_size) / 4, 0.5f, 1.6f);
        const auto places = shape.anchor_series("fire");
        for (const auto* place : places)
            flames->add<effect_emitter>("fire", place->rest.position, size);
        // A model without "fire" anchors burns in one place, above its centre by 0.6 of its half
        // height.
        if (places.empty())
            flames->add<effect_emitter>(
                "fire", shape.bounds.center + axis::up * shape.bounds.half_size.y * 0.6f, size);
    }
    if (flames)
        flames->set_active(on);
}

// For the dead, the bar stays as it is.
void health_display::show_healthbar(seconds time) {
    if (myhealth().is_dead)
        return bar_shown.cancel();
    // A bar that was switched off is refreshed as it comes back, before its first showing.
    if (!overhead().active_self()) {
        bars->set_active(true);
        set_visual_health();
    }
    bar_shown.set(*this, time, [this] {
        if (bars)
            bars->set_active(false);
    });
}

void health_display::hide_bar() {
    bar_shown.cancel();
    if (bars)
        bars->set_active(false);
}

void health_display::show_bar() {
    if (myhealth().is_dead)
        return;
    overhead().set_active(true);
    set_visual_health();
}

void health_display::show_damage(float damage) {
    // Hits of 10 and 15.4 within the pause read "25". The label is seen only while the bars are
    // on, which health::act_damage() sees to before it calls here.
    base_damage += damage;
    if (entry().is(unit_type::missile))
        return;
    if (!txt_shield) {
        txt_shield = overhead().add<label_view>();
        txt_shield->offset = top() + axis::up * 1.4f;
        txt_shield->height = 1.3f;
        txt_shield->tint = rgb(0xff0000);
    }
    txt_shield->text = std::to_string(std::lround(base_damage));
    text_shown.set(*this, 3s, [this] {
        base_damage = 0;
        if (txt_shield)
            txt_shield->text.clear();
    });
}

void health_display::set_black_disable(bool on) {
    black_disable_active = on;
    set_visual_health();
}

void health_display::effct_supershield() {
    // One aura at a time, however many hits are absorbed while it lasts, and none on an object
    // hidden in the fog.
    if (!shield_created && !myhide().hide)
        shield_created = show_aura(entry(), "shield", 7s);
}

void health_display::show_rage(bool on) {
    // The emitter is made at the first rage and then kept, so later calls only switch it.
    if (on && !rage)
        rage = myhide().model().add<effect_emitter>("rage", vec3(0), effect_size(entry()));
    if (rage)
        rage->enabled = on;
}

} // namespace vx
