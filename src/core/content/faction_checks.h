// The rules that hold between a faction's entries.
#pragma once

namespace vx {

struct faction_entry;

// Throws content_error for a building that no order of construction reaches, a role filled twice, or a weapon
// list that the airports cannot work with.
void check_faction(const faction_entry& faction);

} // namespace vx
