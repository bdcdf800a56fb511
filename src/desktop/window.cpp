/*
 * Owns an SDL window with an OpenGL ES 3.0 context, visible or off-screen, and hands its events
 * on. The constructor steers SDL's choice of driver, starts video, and then makes the window and
 * the context. Once video has started, a failure calls close() before it throws, because no
 * destructor runs for a half-built object. SDL counts the starts of its video part, so closing one
 * window leaves the others working.
 */
#include "desktop/window.h"

#include <stdexcept>
#include <string>

#include <SDL.h>

namespace vx {
namespace {

// With no display SDL falls back on drivers that show nothing.
bool has_display() {
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return driver != "offscreen" && driver != "dummy" && driver != "evdev";
}

} // namespace

window::window(glm::ivec2 size, bool off_screen, bool full_screen) {
    const char* no_display = "no display was found: start the game from a graphical desktop";
    // With SDL's handlers off, an interrupt ends an off-screen process directly and does not
    // become an SDL_QUIT event.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, off_screen ? "1" : "0");
    // SDL picks its driver when video starts, so the hints come first. The override priority also
    // beats a driver named in the environment.
    if (off_screen)
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    else if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER"))
        throw std::runtime_error(no_display);
    else if (!SDL_getenv("WAYLAND_DISPLAY"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11"); // probing for Wayland would print errors of its own

    // Must be asked before video starts, since afterwards the answer is the same for each window.
    const bool first = !SDL_WasInit(SDL_INIT_VIDEO);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(std::string(no_display) + " (" + SDL_GetError() + ")");
    if (!off_screen && !has_display()) {
        close();
        throw std::runtime_error(no_display);
    }

    // SDL reads these attributes while it creates the window and the context, so they must be set
    // by then.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0); // the world is drawn into targets with their own depth

    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (full_screen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    native =
        SDL_CreateWindow("Vantorix", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    context = native ? SDL_GL_CreateContext(native) : nullptr;
    if (!context) {
        // Copied before close(), whose own SDL calls could replace the message.
        const std::string reason = SDL_GetError();
        close();
        throw std::runtime_error("OpenGL ES 3.0 is not available (" + reason + ")");
    }
    SDL_SetWindowMinimumSize(native, 320, 180);

    // Graphics drivers leak each time that they are unloaded, so an off-screen one stays for the process.
    if (first && off_screen && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
        SDL_GL_LoadLibrary(nullptr);
}

window::~window() {
    close();
}

// Takes things down in the reverse order of their making. The pointers are not cleared, so it must
// run once per window.
void window::close() {
    if (context)
        SDL_GL_DeleteContext(context);
    if (native)
        SDL_DestroyWindow(native);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// In pixels, which can outnumber the units given to the constructor on a high-density display.
glm::ivec2 window::size() const {
    glm::ivec2 pixels{};
    SDL_GL_GetDrawableSize(native, &pixels.x, &pixels.y);
    return pixels;
}

bool window::minimized() const {
    return SDL_GetWindowFlags(native) & SDL_WINDOW_MINIMIZED;
}

bool window::poll() {
    bool open = true;
    for (SDL_Event event; SDL_PollEvent(&event);) {
        // A quit event does not stop the loop, so on_event still gets what is queued behind it.
        open = open && event.type != SDL_QUIT;
        if (on_event)
            on_event(event);
    }
    return open;
}

void window::make_current() {
    SDL_GL_MakeCurrent(native, context);
}

void window::present(bool vertical_sync) {
    // The interval belongs to the current context, so this window's must be current. It is set
    // again just when the choice changes.
    if (swap_interval != int(vertical_sync))
        SDL_GL_SetSwapInterval(swap_interval = vertical_sync);
    SDL_GL_SwapWindow(native);
}

} // namespace vx
