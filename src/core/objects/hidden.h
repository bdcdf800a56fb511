// The fog of war, as the local player has it. Enemy objects start hidden; once revealed, all but
// aircraft and drones stay known.
#pragma once

#include "core/objects/match_component.h"
#include "engine/deadline.h"

namespace vx {

class hidden final : public match_component {
public:
    explicit hidden(object& model) : shown(model) {}

    bool hide = false;
    // No enemy can reveal or pick it. A ground unit's radar clears this early.
    bool hide_protected = false;
    bool dont_hide_protected = false;

    void show_obj(seconds time);
    void protected_obj(seconds time);
    // It has opened fire, which gives it away but leaves a protection running.
    void show_self();
    // At once and through any protection.
    void show_enemy();
    // A replay starts with every object shown, its bar included.
    void show_in_replay();
    // Back into the fog.
    void conceal();

    // The child that holds all that is drawn of the object. Hang further looks on it.
    object& model() const { return shown; }
    bool visible() const { return shown.active_self(); }

private:
    object& shown;
    deadline timer, protected_timer;
};

} // namespace vx
