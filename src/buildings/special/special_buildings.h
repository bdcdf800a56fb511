// Which behaviour each special building has, and the mini lasers that a faction's buildings may carry.
#pragma once

namespace vx {

class blueprint;

// By the template that the entry is `like`.
void plan_special_building(blueprint& plan);
// For every building; it does nothing unless the faction's intelligence building sells the lasers.
void plan_mini_laser(blueprint& plan);

} // namespace vx
