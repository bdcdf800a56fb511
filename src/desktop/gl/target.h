// A texture that can be drawn into.
#pragma once

#include "desktop/gl/texture.h"

namespace vx::gl {

class target {
public:
    enum class planes { color, color_and_depth, depth };

    target() = default;
    // More than one sample needs `color_and_depth`; it is cut down to what the card can do.
    explicit target(glm::ivec2 size, planes with = planes::color, int samples = 1);

    // Drawing goes here from now on, over the whole of it.
    void bind() const;
    // With several samples, the texture holds the picture only after this.
    void resolve() const;

    const texture& picture() const { return result; }
    glm::ivec2 size() const { return result.size(); }
    int samples() const { return asked_samples; }

private:
    texture result;
    name frame, sampled_frame, sampled_color, depth;
    int asked_samples = 1;
};

// Drawing goes to the window from now on.
void bind_screen(glm::ivec2 size);

// Goes back, at the end of its scope, to the target that was being drawn into.
class target_keeper {
public:
    target_keeper();
    target_keeper(const target_keeper&) = delete;
    ~target_keeper();

private:
    int frame = 0, viewport[4]{};
    bool scissors;
};

} // namespace vx::gl
