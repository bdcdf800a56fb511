/*
 * Creates and deletes OpenGL objects, choosing the call by the kind stored with the name. Both
 * ends need the context to be current.
 */
#include "desktop/gl/name.h"

#include <GLES3/gl3.h>

namespace vx::gl {

name::name(kind of) : of(of) {
    switch (of) {
    case kind::buffer:
        glGenBuffers(1, &id);
        break;
    case kind::vertex_array:
        glGenVertexArrays(1, &id);
        break;
    case kind::texture:
        glGenTextures(1, &id);
        break;
    case kind::renderbuffer:
        glGenRenderbuffers(1, &id);
        break;
    case kind::framebuffer:
        glGenFramebuffers(1, &id);
        break;
    case kind::program:
        // Programs have no glGen call; this returns the name, or 0 on failure.
        id = glCreateProgram();
        break;
    }
}

name::~name() {
    // Zero marks a default-made or moved-from name, which owns nothing. The check also spares
    // those from needing a context.
    if (id == 0)
        return;
    switch (of) {
    case kind::buffer:
        glDeleteBuffers(1, &id);
        break;
    case kind::vertex_array:
        glDeleteVertexArrays(1, &id);
        break;
    case kind::texture:
        glDeleteTextures(1, &id);
        break;
    case kind::renderbuffer:
        glDeleteRenderbuffers(1, &id);
        break;
    case kind::framebuffer:
        glDeleteFramebuffers(1, &id);
        break;
    case kind::program:
        glDeleteProgram(id);
        break;
    }
}

} // namespace vx::gl
