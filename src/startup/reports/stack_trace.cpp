/*
 * Walks the call stack with backtrace() and rewrites each frame's C++ symbol into readable form.
 */
#include "startup/reports/stack_trace.h"

#include <cstdlib>
#include <cxxabi.h>
#include <execinfo.h>
#include <memory>

namespace vx {
namespace {

// "binary(mangled+0x12) [0x...]" reads better with the function's own name.
std::string readable(std::string frame) {
    // From "app(_Z3foov+0x12)" this cuts "_Z3foov", which becomes "foo()". A frame without a
    // symbol, as in "app(+0x12)", is returned unchanged, and so is one whose name does not
    // demangle.
    const auto open = frame.find('('), plus = frame.find('+', open);
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1)
        return frame;
    const std::string mangled = frame.substr(open + 1, plus - open - 1);
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), &std::free);
    if (status == 0 && name)
        frame.replace(open + 1, mangled.size(), name.get());
    return frame;
}

} // namespace

std::string stack_trace_text(int skipped) {
    constexpr int most = 48;
    void* frames[most];
    const int count = backtrace(frames, most);
    // The names share one malloc block, so only the array is freed. It is null on failure, and the
    // text is then empty.
    const std::unique_ptr<char*, decltype(&std::free)> names(backtrace_symbols(frames, count), &std::free);
    std::string text;
    // Frame 0 is this function, hence the 1.
    for (int i = 1 + skipped; names && i < count; ++i) {
        text += readable(names.get()[i]);
        text += '\n';
    }
    return text;
}

} // namespace vx
