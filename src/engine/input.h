// Fingers, the wheel and keys. Positions are in interface units, from the top left of the screen.
#pragma once

#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/math.h"

namespace vx {

enum class key { none, back, enter, backspace, erase, left, right, home, end, select_all, copy, cut, paste };

// What the platform reports. The mouse is one more finger.
struct input_event {
    enum class kind { down, move, up, cancel, wheel, key, text };

    kind type = kind::move;
    int finger = 0;
    vec2 position{};
    float wheel = 0; // notches, positive away from the player
    vx::key key = key::none;
    std::string text;
};

// One finger on the screen.
struct pointer {
    int finger = 0;
    vec2 position{};
    vec2 delta{}; // since the last report
    vec2 start{}; // where it came down
};

// A service of the world, provided and fed by the canvas.
class input {
public:
    // The fingers that are down, oldest first, wherever they are.
    const std::vector<pointer>& touches() const { return fingers; }
    // The last known place of a finger or of the mouse.
    vec2 position() const { return last_position; }

    // The arrow keys, or W, A, S and D, that are held: -1 to 1, to the right and away from the player.
    vec2 arrows{};

    // While exactly two fingers are down: by how much the distance between them grew.
    event<float> on_pinch;
    // Wheel notches that no list or panel took.
    event<float> on_wheel;
    // Keys that no text field took.
    event<key> on_key;

    // Follows a down, move, up or cancel, and gives the finger as it then is.
    pointer track(const input_event& report);

private:
    std::vector<pointer> fingers;
    vec2 last_position{};
};

} // namespace vx
