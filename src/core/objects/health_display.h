// How an object's health looks: its bar, the running damage figure, soot and fire, shields and rage.
#pragma once

#include "core/objects/match_component.h"
#include "engine/deadline.h"

namespace vx {

struct bar_view;
struct effect_emitter;
struct label_view;

class health_display final : public match_component {
public:
    void set_visual_health();
    void show_healthbar(seconds time);
    // Until the next timed showing hides it.
    void show_bar();
    void hide_bar();
    // Shows the damage summed since the last pause of 3 s between hits.
    void show_damage(float damage);
    void set_black_disable(bool on);
    void effct_supershield();
    void show_rage(bool on);

    // A further bar under the health bar, shown together with it: a tanker's oil, a ship's reload.
    bar_view& add_bar(color tint);
    // Just above the object, in its own space.
    vec3 top() const;

private:
    object& overhead();
    void set_burning(bool on);

    handle<object> bars, flames;
    bar_view* healthbar = nullptr;
    handle<label_view> txt_shield;
    handle<effect_emitter> rage;
    handle<object> shield_created;
    int extra_bars = 0;
    float base_damage = 0;
    bool black_disable_active = false;
    deadline bar_shown, text_shown;
};

} // namespace vx
