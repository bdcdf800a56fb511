/*
 * Builds short-lived effects, texts and rings, each on an object of its own that is removed when
 * its time is up. Most hang on the model, so they disappear with it when the object is hidden; the
 * pop-up stands free in the world and the ring hangs on the object itself. Each showing function
 * first checks that the world is drawn, directly or by asking for the health display. The ends are
 * timed by destroy_after(), except for ShowMessage(), whose routine removes its own text.
 */
#include "core/objects/looks.h"

#include <algorithm>

#include "core/objects/health.h"
#include "core/objects/health_display.h"
#include "core/objects/hidden.h"
#include "core/player/pl_controller.h"
#include "engine/easing.h"
#include "engine/graphics/effects.h"
#include "engine/graphics/shapes.h"
#include "engine/world.h"

namespace vx {
namespace {

// Carries nothing of its own: destroy_after() adds it to the passing object so that the timer runs
// there.
struct lifetime final : component {};

} // namespace

float effect_size(const strct_obj_base& of) {
    const vec3 half = of.mybox->world_box().half_size;
    // Height does not count: half sizes of 4 and 2 on the ground give 3.
    return (half.x + half.z) / 2;
}

object* show_aura(strct_obj_base& on, std::string effect, seconds time, color tint) {
    if (!on.myplctrl.drawn)
        return nullptr;
    // The name is copied here, before the next line moves the string away.
    object& aura = on.myhide->model().create_child(effect);
    aura.add<effect_emitter>(std::move(effect), vec3(0), effect_size(on)).tint = tint;
    destroy_after(aura, time);
    return &aura;
}

object* show_popup_above(strct_obj_base& on, std::string effect, seconds time, color tint) {
    if (!on.myplctrl.drawn)
        return nullptr;
    object& popup = on.world().create("popup", {on.position() + axis::up * 5.f});
    popup.add<effect_emitter>(std::move(effect), vec3(0), effect_size(on) * 0.8f).tint = tint;
    destroy_after(popup, time);
    return &popup;
}

void show_floating_text(strct_obj_base& on, std::string text, color tint) {
    if (!on.myhealth->display())
        return;
    object& model = on.myhide->model();
    // Above the damage figure and any countdown, and above the words that are still rising there.
    const auto rising = std::ranges::count(model.children(), std::string_view("text"), &object::name);
    // The count is taken before the new "text" child is added, so a text does not count itself.
    // With two still rising, this one starts from 5.8 above the top.
    const vec3 from = on.myhealth->display()->top() + axis::up * (2.2f + 1.8f * float(rising));
    auto& label = model.create_child("text").add<label_view>();
    label.text = std::move(text);
    label.height = 1.5f;
    label.run(label.tween(floating_text_time, [&label, tint, from](float share) {
        label.offset = from + axis::up * (1 + 2 * ease::out(share));
        // Opacity is 5 times the distance to the nearer end: 0.5 at a share of 0.1, and full from
        // 0.2 to 0.8, which is one second in and one second out.
        label.tint = {vec3(tint), glm::min(1.f, floating_text_time / 1s * glm::min(share, 1 - share))};
    }));
    destroy_after(label.self(), floating_text_time);
}

namespace {

// Over a second in, three shown, a second out, in the game's time.
routine fade_message(label_view& txt, color colortxt) {
    const double began = txt.game_time();
    const auto whole = float(floating_text_time.count());
    for (float since = 0; since < whole; since = float(txt.game_time() - began)) {
        txt.tint = {vec3(colortxt), glm::clamp(std::min(since, whole - since), 0.f, 1.f)};
        co_await txt.next_frame();
    }
    txt.self().destroy();
}

} // namespace

void ShowMessage(strct_obj_base& on, std::string text, color colortxt) {
    if (!on.myhealth->display())
        return;
    object& model = on.myhide->model();
    // The child itself marks that a text is showing. Once fade_message() destroys it, the next
    // text is let through.
    if (std::ranges::count(model.children(), std::string_view("msg_shower"), &object::name) > 0)
        return;
    auto& txt = model.create_child("msg_shower").add<label_view>();
    txt.offset = on.myhealth->display()->top() + axis::up;
    txt.text = std::move(text);
    txt.height = 1.5f;
    // Starts transparent, as the fade does at its first step.
    txt.tint = {vec3(colortxt), 0};
    txt.run(fade_message(txt, colortxt));
}

object* show_range(strct_obj_base& of, float radius) {
    if (!of.myplctrl.drawn)
        return nullptr;
    object& circle = of.self().create_child("range");
    circle.set_local_position(axis::up * 0.6f);
    auto& ring = circle.add<DrawRadiusAroundTurret>();
    ring.line = &circle.add<line_view>();
    ring.line->tint = rgb(0x00ff00);
    ring.xRadius = ring.yRadius = radius;
    ring.width = 0.25f;
    destroy_after(circle, 3s);
    return &circle;
}

void destroy_after(object& passing, seconds time) {
    passing.add<lifetime>().invoke(time, [&passing] { passing.destroy(); });
}

} // namespace vx
