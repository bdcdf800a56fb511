// A computer player's ground units and helicopters. New ones gather in front of the base and guard it. From
// there one goes scouting, and the rest leave in waves that keep together and fight to the end.
#pragma once

#include "core/objects/strct_obj_base.h"

namespace vx {

class ai_seat;
class known_enemies;

class army {
public:
    army(ai_seat& seat, const known_enemies& enemies, vec3 rally_point)
        : seat(seat), enemies(enemies), rally_point(rally_point) {}

    void work();

private:
    struct soldier {
        handle<strct_obj_base> unit;
        // Where it was last told to go, unless it has had another order since.
        std::optional<vec3> sent_to;
        // Its place in the group.
        vec3 offset{};
        seconds ready_at{};
    };
    struct wave {
        std::vector<soldier> soldiers;
        // Where it looks while it knows no enemy building, and until when.
        vec3 search_point{};
        seconds search_until{};
    };

    void enlist();
    void guard();
    void send_out();
    void lead(wave& group);
    vec3 goal_of(wave& group, vec3 center);
    bool fight(soldier& one, vec3 around, float within);
    void march(soldier& one, vec3 to);

    ai_seat& seat;
    const known_enemies& enemies;
    vec3 rally_point;
    std::vector<soldier> reserve;
    std::vector<wave> waves;
    std::uint64_t newest_enlisted = 0;
    int enlisted = 0;
    seconds last_wave{}, next_scout{};
};

} // namespace vx
