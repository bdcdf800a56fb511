/*
 * Compiles two shader sources, links them into a program and sets its uniforms by name. Each
 * setter looks its location up anew; an unknown name gives -1, which OpenGL ignores. A failure
 * while building throws from the constructor, and the already built `linked` member then deletes
 * the program.
 */
#include "desktop/gl/program.h"

#include <stdexcept>
#include <string>

#include <GLES3/gl3.h>

namespace vx::gl {
namespace {

void attach(unsigned to, GLenum stage, std::string_view body) {
    const std::string source =
        "#version 300 es\nprecision highp float;\nprecision highp int;\n" + std::string(body);
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);

    GLint compiled = 0;
    char messages[2048] = "";
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    glGetShaderInfoLog(shader, sizeof messages, nullptr, messages);
    glAttachShader(to, shader);
    // An attached shader is only marked for deletion and goes with the program. Doing this before
    // the check leaves nothing behind when it throws.
    glDeleteShader(shader);
    if (!compiled)
        throw std::runtime_error(std::string("a shader does not compile: ") + messages);
}

} // namespace

program::program(std::string_view vertex, std::string_view fragment) {
    attach(linked, GL_VERTEX_SHADER, vertex);
    attach(linked, GL_FRAGMENT_SHADER, fragment);
    glLinkProgram(linked);

    GLint done = 0;
    glGetProgramiv(linked, GL_LINK_STATUS, &done);
    if (!done) {
        char messages[2048] = "";
        glGetProgramInfoLog(linked, sizeof messages, nullptr, messages);
        throw std::runtime_error(std::string("a shader does not link: ") + messages);
    }
}

void program::use() const {
    glUseProgram(linked);
}

void program::set(const char* uniform, int value) const {
    glUniform1i(glGetUniformLocation(linked, uniform), value);
}

void program::set(const char* uniform, float value) const {
    glUniform1f(glGetUniformLocation(linked, uniform), value);
}

void program::set(const char* uniform, vec2 value) const {
    // Passes the address of the first component, so the vector's floats must lie next to each
    // other, here and in the setters below.
    glUniform2fv(glGetUniformLocation(linked, uniform), 1, &value.x);
}

void program::set(const char* uniform, vec3 value) const {
    glUniform3fv(glGetUniformLocation(linked, uniform), 1, &value.x);
}

void program::set(const char* uniform, vec4 value) const {
    glUniform4fv(glGetUniformLocation(linked, uniform), 1, &value.x);
}

void program::set(const char* uniform, const mat4& value) const {
    // Reads 16 floats in a row as columns, since GL_FALSE asks for no transposing.
    glUniformMatrix4fv(glGetUniformLocation(linked, uniform), 1, GL_FALSE, &value[0].x);
}

} // namespace vx::gl
