#include "core/map/scenery/scenery.h"
namespace vx {
void build_scenery(object&, const map_definition&) {}
} // namespace vx
