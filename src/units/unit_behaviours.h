// Which behaviours each kind of unit has.
#pragma once

namespace vx {

class blueprint;

void plan_unit(blueprint& plan);

} // namespace vx
