// Passing looks that any match object can wear. In a world that is not drawn they do nothing.
#pragma once

#include "engine/scene.h"

namespace vx {

class strct_obj_base;

// The size at which an effect covers the object.
float effect_size(const strct_obj_base& of);
// Wraps the object in a lasting effect for a time. Gives the effect's object, or null.
object* show_aura(strct_obj_base& on, std::string effect, seconds time, color tint = rgb(0xffffff));
// A pop-up of a lasting effect 5 above the object's place, for a time. It stays where it was shown. Gives its
// object, or null.
object* show_popup_above(strct_obj_base& on, std::string effect, seconds time, color tint = rgb(0xffffff));
// A text that drifts up from the object, such as "+325". It fades in and out, for a second each.
inline constexpr seconds floating_text_time = 5s;
void show_floating_text(strct_obj_base& on, std::string text, color tint);
// One text at a time, 1 above the object's health bar: it fades in over a second, stays 3 s and fades out
// over a second. A text asked for while one shows is dropped.
void ShowMessage(strct_obj_base& on, std::string text, color colortxt);
// A ring of this radius around the object, for 3 s. Gives its object, or null.
object* show_range(strct_obj_base& of, float radius);

// Removes the object after a time.
void destroy_after(object& passing, seconds time);

} // namespace vx
