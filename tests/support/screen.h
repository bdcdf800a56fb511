// A canvas of 1280 by 720 with a finger, for tests of widgets and screens.
#pragma once

#include "engine/ui/inspector.h"
#include "engine/ui/ui.h"
#include "engine/world.h"

namespace vx::test {

struct screen {
    using kind = input_event::kind;

    void tap(vec2 at) {
        canvas.feed({kind::down, 0, at});
        canvas.feed({kind::up, 0, at});
    }
    void tap(const ui::widget& target) { tap(target.bounds().center()); }

    // Through each point in turn, a frame apart.
    void drag(std::initializer_list<vec2> points) {
        canvas.feed({kind::down, 0, *points.begin()});
        for (const vec2 each : points) {
            canvas.feed({kind::move, 0, each});
            game.advance(step_time);
        }
        canvas.feed({kind::up, 0, *std::rbegin(points)});
    }

    world game;
    ui::canvas canvas{game};
    ui::stack& root = canvas.root(ui::layer::screen);
};

} // namespace vx::test
