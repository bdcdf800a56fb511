#include "desktop/render/renderer.h"

#include <GLES3/gl3.h>

namespace vx {

struct renderer::parts {
    render_figures figures;
};

renderer::renderer(world&) : own(std::make_unique<parts>()) {}
renderer::~renderer() = default;

void renderer::draw(glm::ivec2) {
    glClearColor(0.2f, 0.3f, 0.35f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

std::span<const screen_label> renderer::labels() const {
    return {};
}

const render_figures& renderer::figures() const {
    return own->figures;
}

unsigned renderer::camera_picture(camera&, glm::ivec2) {
    return 0;
}

unsigned renderer::model_picture(const model_ptr&, const skin&, color, glm::ivec2) {
    return 0;
}

} // namespace vx
