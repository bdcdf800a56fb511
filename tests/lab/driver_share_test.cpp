#include <GLES3/gl3.h>
#include <gtest/gtest.h>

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

// Each program differs, so the driver compiles every one of them anew.
void driver_work(int programs) {
    const std::string vertex = "#version 300 es\nvoid main() { gl_Position = vec4(0); }\n";
    for (int i = 0; i < programs; ++i) {
        const std::string fragment =
            "#version 300 es\nprecision highp float;\nout vec4 color;\nuniform vec4 tint;\n"
            "void main() {\n  vec4 sum = tint;\n  for (int j = 0; j < 12; ++j)\n"
            "    sum = sin(sum * " +
            std::to_string(i + 2) + ".0 + float(j)) + cos(sum);\n  color = sum;\n}\n";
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

TEST(driver_share, tells_our_time_from_the_drivers) {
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
}

} // namespace
} // namespace vx::lab
