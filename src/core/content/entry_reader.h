// Reads what one catalogue entry says of itself. The catalogue links the entries to one another afterwards.
#pragma once

#include "core/content/catalogue.h"

namespace vx {

catalogue_entry read_entry(const data_node& source, entry_kind kind, const data_node& templates);

// The role that data files call "anti_air", "gfactory" and so on; `special` for any other word.
building_role role_named(std::string_view word);

} // namespace vx
