// The verbs of a shape script that draw a solid, or move the present part.
#pragma once

#include <string_view>

namespace vx {

class mesh_builder;
class shape_arguments;

using shape_verb = void (*)(mesh_builder&, shape_arguments&);

// Null when there is none.
shape_verb find_shape_verb(std::string_view name);

} // namespace vx
