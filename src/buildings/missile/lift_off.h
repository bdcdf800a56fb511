// The sight and sound of a rocket leaving its site. What falls on the target is another object.
#pragma once

#include <string>

namespace vx {

class strct_obj_base;

// From the site's anchor "launch" + `pad`, counted round. Shows nothing while the site is hidden.
void show_lift_off(strct_obj_base& site, const std::string& model, int pad);

} // namespace vx
