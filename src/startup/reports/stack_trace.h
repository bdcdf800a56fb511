// The calls that led to the present line of code, as text, one frame a line. It names each frame as the
// binary's symbols allow, and stays the same for the same road through the code within one run.
#pragma once

#include <string>

namespace vx {

// Leaves out the innermost `skipped` frames besides this function's own.
std::string stack_trace_text(int skipped = 0);

} // namespace vx
