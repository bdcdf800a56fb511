// The window and its OpenGL ES 3 context. An off-screen window needs no display.
#pragma once

#include <functional>

#include <glm/vec2.hpp>

struct SDL_Window;
union SDL_Event;

namespace vx {

class window {
public:
    // Throws std::runtime_error, in words for the player, when there is no display or no OpenGL.
    window(glm::ivec2 size, bool off_screen, bool full_screen = false);
    window(const window&) = delete;
    ~window();

    // In pixels.
    glm::ivec2 size() const;
    bool minimized() const;
    // Hands the waiting events to `on_event`. False once the player has closed the window.
    bool poll();
    std::function<void(const SDL_Event&)> on_event;

    // A process can hold several windows; OpenGL calls go to the one that was made current last.
    void make_current();
    void present(bool vertical_sync);

private:
    void close();

    SDL_Window* native = nullptr;
    void* context = nullptr;
    int swap_interval = -1;
};

} // namespace vx
