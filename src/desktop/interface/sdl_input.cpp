/*
 * Translates SDL's mouse, touch, wheel, key, text and focus events into the canvas's feed, with
 * positions rescaled to the canvas. The keyboard takes two paths: held arrows are polled from the
 * keyboard state into input().arrows, while single presses go through key_of. The mouse is fed as
 * one more finger, so it shares the path of the touches. follow_keyboard_focus works the other
 * way, from the canvas's focus to SDL's text input.
 */
#include "desktop/interface/sdl_input.h"

#include <SDL.h>

#include "engine/ui/canvas.h"

namespace vx {
namespace {

using kind = input_event::kind;
// Touch ids are masked to 31 bits and so never negative, which keeps the mouse apart from them.
constexpr int mouse_finger = -1;

key key_of(const SDL_Keysym& pressed) {
    // By place on the keyboard, so that the shortcuts work under a Persian layout too.
    static constexpr struct {
        SDL_Scancode place;
        key meaning;
        // With this set, the key counts only while Ctrl is down; the other entries match under any
        // modifiers.
        bool with_control = false;
    } keys[] = {{SDL_SCANCODE_ESCAPE, key::back},         {SDL_SCANCODE_AC_BACK, key::back},
                {SDL_SCANCODE_RETURN, key::enter},        {SDL_SCANCODE_KP_ENTER, key::enter},
                {SDL_SCANCODE_BACKSPACE, key::backspace}, {SDL_SCANCODE_DELETE, key::erase},
                {SDL_SCANCODE_LEFT, key::left},           {SDL_SCANCODE_RIGHT, key::right},
                {SDL_SCANCODE_HOME, key::home},           {SDL_SCANCODE_END, key::end},
                {SDL_SCANCODE_A, key::select_all, true},  {SDL_SCANCODE_C, key::copy, true},
                {SDL_SCANCODE_X, key::cut, true},         {SDL_SCANCODE_V, key::paste, true}};
    for (const auto& each : keys)
        if (each.place == pressed.scancode && (!each.with_control || (pressed.mod & KMOD_CTRL)))
            return each.meaning;
    return key::none;
}

// Each axis is -1, 0 or 1, and opposite keys cancel: Right and A together give x = 0.
vec2 held_arrows() {
    const Uint8* down = SDL_GetKeyboardState(nullptr);
    const auto either = [down](SDL_Scancode arrow, SDL_Scancode letter) {
        return down[arrow] || down[letter];
    };
    return {either(SDL_SCANCODE_RIGHT, SDL_SCANCODE_D) - either(SDL_SCANCODE_LEFT, SDL_SCANCODE_A),
            either(SDL_SCANCODE_UP, SDL_SCANCODE_W) - either(SDL_SCANCODE_DOWN, SDL_SCANCODE_S)};
}

vec2 from_window(Uint32 window, int x, int y, const ui::canvas& to) {
    // If no window has this id, SDL leaves the size alone, and 1 by 1 avoids a division by zero.
    glm::ivec2 size{1};
    SDL_GetWindowSize(SDL_GetWindowFromID(window), &size.x, &size.y);
    return vec2(x, y) / vec2(size) * to.size();
}

} // namespace

void feed_event(const SDL_Event& event, ui::canvas& to) {
    if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP)
        to.input().arrows = to.focused() ? vec2(0) : held_arrows();

    // SDL echoes each touch as a mouse event; the echoes are left out.
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (const auto& mouse = event.button;
            mouse.which != SDL_TOUCH_MOUSEID && mouse.button == SDL_BUTTON_LEFT)
            to.feed({mouse.state == SDL_PRESSED ? kind::down : kind::up, mouse_finger,
                     from_window(mouse.windowID, mouse.x, mouse.y, to)});
        break;
    case SDL_MOUSEMOTION:
        if (const auto& mouse = event.motion; mouse.which != SDL_TOUCH_MOUSEID)
            to.feed({kind::move, mouse_finger, from_window(mouse.windowID, mouse.x, mouse.y, to)});
        break;
    case SDL_MOUSEWHEEL:
        to.feed({.type = kind::wheel, .position = to.input().position(), .wheel = event.wheel.preciseY});
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        // Trackpads report fingers too, but as places on the pad, so only screens are let through.
        // Finger coordinates run from 0 to 1, so the canvas size alone scales them.
        if (const auto& touch = event.tfinger;
            SDL_GetTouchDeviceType(touch.touchId) == SDL_TOUCH_DEVICE_DIRECT)
            to.feed({event.type == SDL_FINGERDOWN ? kind::down
                     : event.type == SDL_FINGERUP ? kind::up
                                                  : kind::move,
                     int(touch.fingerId & 0x7fffffff), vec2(touch.x, touch.y) * to.size()});
        break;
    case SDL_KEYDOWN:
        // A held key repeats only in a focused field: backspace goes on erasing there, while a
        // held escape goes back once.
        if (const key meaning = key_of(event.key.keysym);
            meaning != key::none && (!event.key.repeat || to.focused()))
            to.feed({.type = kind::key, .key = meaning});
        break;
    case SDL_TEXTINPUT:
        to.feed({.type = kind::text, .text = event.text.text});
        break;
    case SDL_WINDOWEVENT:
        // The release may go to another window, so each open touch is cancelled. The loop walks a
        // copy, which holds even if feed changes the list.
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            for (const pointer& each : std::vector(to.input().touches()))
                to.feed({kind::cancel, each.finger, each.position});
        break;
    }
}

void follow_keyboard_focus(const ui::canvas& canvas) {
    // SDL is called only when its state differs from the wanted one, so repeated calls cost
    // little.
    if (const bool wanted = canvas.focused(); wanted != bool(SDL_IsTextInputActive()))
        wanted ? SDL_StartTextInput() : SDL_StopTextInput();
}

} // namespace vx
