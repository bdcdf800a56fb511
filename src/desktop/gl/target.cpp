/*
 * Sets up framebuffers that draw into a texture, and switches drawing between them and the window.
 * With several samples, drawing goes to a second framebuffer made of renderbuffers, and `resolve`
 * copies its colour into the texture, so the order is `bind`, draw, `resolve`, then read the
 * picture. `target_keeper` saves and restores the binding, viewport and scissor test; the
 * constructor holds one, so making a target does not disturb drawing under way.
 */
#include "desktop/gl/target.h"

#include <algorithm>

#include <GLES3/gl3.h>

namespace vx::gl {
namespace {

name attach_buffer(GLenum place, GLenum stored, glm::ivec2 size, int samples) {
    name made(name::kind::renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, made);
    // Zero asks for plain storage, which depth needs beside a texture: attachments with unequal
    // sample counts make a framebuffer incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, stored, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, place, GL_RENDERBUFFER, made);
    return made;
}

} // namespace

target::target(glm::ivec2 size, planes with, int samples)
    : result(size, with == planes::depth ? format::depth : format::rgba), frame(name::kind::framebuffer),
      asked_samples(samples) {
    const target_keeper keep;
    glBindFramebuffer(GL_FRAMEBUFFER, frame);
    glFramebufferTexture2D(GL_FRAMEBUFFER, with == planes::depth ? GL_DEPTH_ATTACHMENT : GL_COLOR_ATTACHMENT0,
                           GL_TEXTURE_2D, result.id(), 0);
    if (with != planes::color_and_depth)
        return;

    GLint most = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // This cuts down the parameter alone; `samples()` goes on reporting the number asked for.
    samples = std::min(samples, most);
    if (samples > 1) {
        sampled_frame = name(name::kind::framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, sampled_frame);
        sampled_color = attach_buffer(GL_COLOR_ATTACHMENT0, GL_RGBA8, size, samples);
    }
    // Goes to the framebuffer bound last: the sampled one if it was made, otherwise the texture's
    // own.
    depth = attach_buffer(GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, size, samples);
}

void target::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, sampled_frame ? sampled_frame : frame);
    glViewport(0, 0, size().x, size().y);
}

void target::resolve() const {
    if (!sampled_frame)
        return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sampled_frame);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frame);
    glBlitFramebuffer(0, 0, size().x, size().y, 0, 0, size().x, size().y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, frame);
}

void bind_screen(glm::ivec2 size) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
}

target_keeper::target_keeper() : scissors(glIsEnabled(GL_SCISSOR_TEST)) {
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &frame);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glDisable(GL_SCISSOR_TEST);
}

target_keeper::~target_keeper() {
    glBindFramebuffer(GL_FRAMEBUFFER, frame);
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    if (scissors)
        glEnable(GL_SCISSOR_TEST);
}

} // namespace vx::gl
