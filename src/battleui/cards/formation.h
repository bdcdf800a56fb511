// Where the members of a group go: rows of four across the direction of travel, shared out so that the
// group covers the least distance.
#pragma once

#include <string>
#include <vector>

#include "engine/math.h"

namespace vx {

class registry;
struct strct_card;

// Makes the command one for the living among `ids`, each with its own point. Points that the command
// already has are handed out before those of the formation.
void form_group(strct_card& command, const std::vector<std::string>& ids, const registry& objects);

vec3 GetFormationOffset(int slot, vec3 target, vec3 center);
// One point for each unit. When there are too few, the units left over get the first.
std::vector<vec3> AssignUnitsHungarian(const std::vector<vec3>& units, const std::vector<vec3>& points);
// The column for each row of a square matrix that makes the least total.
std::vector<int> Hungarian(const std::vector<std::vector<float>>& cost);

} // namespace vx
