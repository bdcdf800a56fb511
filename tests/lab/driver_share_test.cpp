#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "desktop/window.h"
#include "lab/driver_share.h"

namespace vx::lab {
namespace {

// Enough arithmetic for some hundreds of samples, which the compiler cannot drop.
double our_own_work() {
    volatile double sum = 0;
    for (int i = 0; i < 20'000'000; ++i)
        sum = sum + 1.0 / (i + 1);
    return sum;
}

// Each program differs, in this run and from every earlier one, so the driver compiles each anew rather
// than taking it from its cache.
void driver_work(int programs) {
    static const auto run = std::chrono::steady_clock::now().time_since_epoch().count();
    static int made = 0;
    const std::string vertex = "#version 300 es\nvoid main() { gl_Position = vec4(0); }\n";
    for (int i = 0; i < programs; ++i) {
        const std::string fragment =
            "#version 300 es\nprecision highp float;\nout vec4 color;\nuniform vec4 tint;\n"
            "void main() {\n  vec4 sum = tint;\n  for (int j = 0; j < 12; ++j)\n"
            "    sum = sin(sum * " +
            std::to_string(++made) + ".0 + float(j)) + cos(sum);\n  color = sum * " +
            std::to_string(run % 1'000'003) + ".0;\n}\n";
        const GLuint program = glCreateProgram();
        for (const auto& [kind, source] :
             {std::pair{GL_VERTEX_SHADER, &vertex}, {GL_FRAGMENT_SHADER, &fragment}}) {
            const GLuint shader = glCreateShader(kind);
            const char* text = source->c_str();
            glShaderSource(shader, 1, &text, nullptr);
            glCompileShader(shader);
            glAttachShader(program, shader);
            glDeleteShader(shader);
        }
        glLinkProgram(program);
        GLint linked = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        ASSERT_TRUE(linked);
        glDeleteProgram(program);
    }
}

TEST(driver_share, tells_our_time_from_the_drivers_over_the_whole_of_a_span) {
    window screen({64, 64}, true);
    driver_share split;
    if (!split.sampling())
        GTEST_SKIP() << "this kernel does not let a process sample itself";

    split.begin();
    our_own_work();
    const auto ours = split.end();
    EXPECT_GT(ours.cpu_ms, 5);
    EXPECT_LT(ours.driver_ms, ours.cpu_ms * 0.05);

    split.begin();
    driver_work(40);
    const auto drivers = split.end();
    EXPECT_GT(drivers.cpu_ms, 5);
    EXPECT_GT(drivers.driver_ms, drivers.cpu_ms * 0.7);

    // A span longer than a small ring holds, as a frame of software rendering is: our work first, then
    // the driver's. All of it is weighed, not just the samples of its start.
    split.begin();
    our_own_work();
    driver_work(200);
    const auto both = split.end();
    // On a busy machine the same work takes more or less time from one span to the next, so it is weighed
    // once more, and the mixed span is held to the range of the two.
    split.begin();
    our_own_work();
    const auto again = split.end();
    const double least = std::min(ours.cpu_ms, again.cpu_ms), most = std::max(ours.cpu_ms, again.cpu_ms);
    EXPECT_GT(both.cpu_ms - most, 150) << "the driver's part should outlast what a small ring holds";
#if !defined(__SANITIZE_ADDRESS__)
    // The address sanitizer wraps each allocation and copy that the driver makes, in frames deeper than the
    // sampled stack, so the split, which gives doubt to us, counts some of the driver's time as ours.
    // Samples that the kernel lost count as ours, so some of the driver's time may land on our side; most of
    // it must not.
    EXPECT_LT(both.ours_ms(), most + (both.cpu_ms - most) / 2);
#endif
    EXPECT_GT(both.ours_ms(), least * 0.75);
}

// Samples that a full ring had no room for are not known to be the driver's.
TEST(driver_share, counts_what_a_full_ring_missed_as_ours) {
    window screen({64, 64}, true);
    driver_share split(1);
    if (!split.sampling())
        GTEST_SKIP() << "this kernel does not let a process sample itself";

    split.begin();
    driver_work(40);
    const auto taken = split.end();
    EXPECT_GT(taken.cpu_ms, 5);
    EXPECT_GT(taken.ours_ms(), taken.cpu_ms * 0.5);
}

} // namespace
} // namespace vx::lab
