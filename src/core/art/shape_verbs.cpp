/*
 * Holds the functions behind a script's drawing and movement verbs, and the table that finds them
 * by name. Each one takes its words and options from the arguments and passes the result to the
 * mesh builder, drawing with the pen or adding an anchor or an animation track for the pen's part.
 * Words are consumed in order, so the order of the reads is the script's syntax. Nothing here
 * checks for leftover arguments; they stay in the shape_arguments object.
 */
#include "core/art/shape_verbs.h"

#include <algorithm>
#include <cmath>

#include "core/art/shape_arguments.h"
#include "engine/graphics/mesh_builder.h"

namespace vx {
namespace {

// Every looping animation is this long, and each of its movements fits into it a whole number of times.
constexpr float loop_time = 12;

float next_number(shape_arguments& given) {
    return given.scope.number(given.next_word());
}

vec3 next_vector(shape_arguments& given) {
    return given.scope.vector3(given.next_word());
}

// Thin things need few sides.
int sides_for(shape_arguments& given, float radius) {
    // A radius of 0.1 gets 6 sides, 0.5 gets 10 and 2 gets 16. The script's own number is held to
    // 3 at least, the fewest that enclose an area, and 64 at most.
    const float usual = radius < 0.15f ? 6 : radius < 1.2f ? 10 : 16;
    return int(std::clamp(given.number("sides", usual), 3.f, 64.f));
}

taper taper_of(shape_arguments& given) {
    return {given.vector2("top", vec2(1)), given.number("lean", 0), given.number("bevel", 0)};
}

void lay_forward(mesh_builder& out) {
    // A quarter turn of the pen about x, made before drawing. It is all that sets tube apart from
    // cylinder, and spindle from lathe.
    out.pen.move({.rotation = euler(90, 0, 0)});
}

void box_verb(mesh_builder& out, shape_arguments& given) {
    out.box(next_vector(given), taper_of(given));
}

void prism(mesh_builder& out, shape_arguments& given) {
    // Must be taken before the points, which would try to read the word as a vector.
    const bool half = given.flag("half");
    const float height = next_number(given);
    auto outline = given.points();
    // Mirrors the outline from its last point back to its first, so that it closes in one round.
    // Points on the axis are skipped, as their mirror images would be duplicates: 0,1 1,0 0,-1
    // gains just -1,0. Without the flag the loop does not run.
    for (std::size_t i = half ? outline.size() : 0; i-- > 0;)
        if (outline[i].x != 0)
            outline.push_back({-outline[i].x, outline[i].y});
    out.prism(outline, height, taper_of(given));
}

void slab(mesh_builder& out, shape_arguments& given) {
    const float width = next_number(given);
    out.extrusion(given.points(), width, given.number("top", 1));
}

void cylinder(mesh_builder& out, shape_arguments& given) {
    // Declarators are evaluated from left to right, so the radius is the first word and the height
    // the second.
    const float radius = next_number(given), height = next_number(given);
    out.cylinder(radius, height, sides_for(given, radius), radius * given.number("top", 1));
}

void tube(mesh_builder& out, shape_arguments& given) {
    lay_forward(out);
    cylinder(out, given);
}

void disc(mesh_builder& out, shape_arguments& given) {
    const float radius = next_number(given), width = next_number(given);
    // A short rod along x, centred on the pen's origin.
    out.rod({-width / 2, 0, 0}, {width / 2, 0, 0}, radius, sides_for(given, radius));
}

void lathe(mesh_builder& out, shape_arguments& given) {
    const auto profile = given.points();
    // The widest point of the profile decides the number of sides. The list is never empty,
    // because points insists on two.
    out.lathe(profile, sides_for(given, std::ranges::max(profile, {}, [](vec2 at) { return at.x; }).x));
}

void spindle(mesh_builder& out, shape_arguments& given) {
    lay_forward(out);
    lathe(out, given);
}

void ball(mesh_builder& out, shape_arguments& given) {
    const vec3 radii = next_vector(given);
    out.ball(radii, sides_for(given, radii.x));
}

void dome(mesh_builder& out, shape_arguments& given) {
    const float radius = next_number(given), height = next_number(given);
    // A quarter circle from the rim up to the top, scaled below: with radius 2 and height 1 the
    // second point becomes 1.84,0.38.
    std::array<vec2, 5> profile{{{1, 0}, {0.92f, 0.38f}, {0.71f, 0.71f}, {0.38f, 0.92f}, {0, 1}}};
    for (vec2& point : profile)
        point *= vec2(radius, height);
    out.lathe(profile, sides_for(given, radius));
}

void rod(mesh_builder& out, shape_arguments& given) {
    const float radius = next_number(given);
    // The sides follow from the radius alone, so a sides option is not taken here.
    const int sides = radius < 0.15f ? 4 : 8;
    out.pen.solid = false;
    vec3 from = next_vector(given);
    // Each end is the next rod's beginning, so four points make three rods. With fewer than two
    // points next_vector throws.
    do {
        const vec3 to = next_vector(given);
        out.rod(from, to, radius, sides);
        from = to;
    } while (!given.words.empty());
}

// The right half of a fuselage's cross-section, from the top down, in a square of side 2.
std::vector<vec2> half_section(shape_arguments& given) {
    // The first shape that matches returns at once, so a second shape word stays among the words.
    // No section has a point at x 0, which lets loft mirror them all.
    if (given.flag("chined"))
        return {{0.4f, 1}, {1, 0}, {0.6f, -1}};
    if (given.flag("boxy"))
        return {{0.6f, 1}, {1, 0.5f}, {1, -0.6f}, {0.7f, -1}};
    if (given.flag("peaked"))
        return {{0.02f, 1}, {1, -0.7f}, {0.6f, -1}};
    return {{0.31f, 1}, {0.81f, 0.62f}, {1, 0}, {0.81f, -0.62f}, {0.31f, -1}};
}

// Stations are z, width, height and the middle's y.
void loft(mesh_builder& out, shape_arguments& given) {
    // Has to come before the stations are read, because they use up the remaining words.
    auto section = half_section(given);
    // Goes back up the other side, so the default five points become a ring of ten in order.
    for (std::size_t i = section.size(); i-- > 0;)
        section.push_back({-section[i].x, section[i].y});
    std::vector<mesh_builder::ring> rings;
    for (const vec4 station : given.stations()) {
        auto& ring = rings.emplace_back();
        // The section spans -1 to 1, hence the halves. At the station 3,2,1,0.5 the point 1,0
        // lands at x 1, y 0.5, z 3.
        for (const vec2 point : section)
            ring.push_back({point.x * station.y / 2, station.w + point.y * station.z / 2, station.x});
    }
    out.loft(std::move(rings));
}

// Stations are the leading edge's x, y and z, and the chord. It serves for fins as well.
void wing(mesh_builder& out, shape_arguments& given) {
    const auto stations = given.stations();
    const float thickness = given.number("thick", 0.07f);
    const vec3 span = vec3(stations.back() - stations.front());
    // At right angles to the span, seen along z: a span of 4,0,0 thickens along y, and an upright
    // fin's 0,2,0 along x. The first and last stations must therefore differ in x or y.
    const vec3 across = direction_of({-span.y, span.x, 0});
    std::vector<mesh_builder::ring> rings;
    for (const vec4 station : stations) {
        const vec3 lead = station, chord = -axis::forward * station.w;
        // Half the thickness goes to either side, and the whole is never under 0.05. A chord of 1
        // at 0.07 bulges by 0.035 each way; a chord of 0.5 would come to 0.035 in all and is
        // raised to 0.05.
        const vec3 bulge = across * std::max(station.w * thickness, 0.05f) / 2.f;
        // A diamond: leading edge, one bulge at 35% of the chord, trailing edge, then the other
        // bulge.
        rings.push_back({lead, lead + chord * 0.35f + bulge, lead + chord, lead + chord * 0.35f - bulge});
    }
    out.pen.faceted = true;
    out.loft(std::move(rings));
}

void anchor(mesh_builder& out, shape_arguments& given) {
    std::string name = given.next_word();
    // A trailing plus numbers the anchor by the size of its series so far, so with two muzzles
    // already there "muzzle+" becomes muzzle2.
    if (name.ends_with('+')) {
        name.pop_back();
        name += std::to_string(out.so_far().anchor_series(name).size());
    }
    if (out.so_far().find_anchor(name))
        throw shape_error("there is already an anchor " + name);
    out.add_anchor(std::move(name));
}

void spin(mesh_builder& out, shape_arguments& given) {
    const std::string animation = given.next_word();
    // The words give degrees a second, rounded to whole turns in a loop so that the end meets the
    // start. At 100 the part would turn 3.33 times, so it makes 3 turns, or 90 degrees a second;
    // at 10 it rounds to no turn at all.
    const vec3 turns = glm::round(next_vector(given) * loop_time / 360.f);
    out.add_track(animation, loop_time, true, {out.pen.part, {{}, {loop_time, {}, turns * 360.f}}});
}

void sway(mesh_builder& out, shape_arguments& given) {
    constexpr int keys_in_swing = 12;
    const std::string animation = given.next_word();
    const vec3 angles = next_vector(given);
    // The last word is the seconds in a swing, adjusted so that 1 to 48 whole swings fit the loop.
    // Five seconds gives 2.4, so 2 swings of 6 seconds, with 24 steps between keys.
    const int keys = keys_in_swing * int(std::clamp(std::round(loop_time / next_number(given)), 1.f, 48.f));
    model_animation::track track{out.pen.part};
    // One key more than there are steps, so that the track ends at the full loop time, back at its
    // middle position.
    for (int key = 0; key <= keys; ++key) {
        // Reaches 1 at the third key of a swing and -1 at the ninth, so the angles are the reach
        // to either side, not the whole sweep.
        const float share = std::sin(glm::radians(360.f) * float(key) / keys_in_swing);
        track.keys.push_back({loop_time * float(key) / float(keys), {}, angles * share});
    }
    out.add_track(animation, loop_time, true, std::move(track));
}

void slide(mesh_builder& out, shape_arguments& given) {
    const std::string animation = given.next_word();
    // The zero w leaves out the frame's translation: an offset is turned with the pen but not
    // moved by its position.
    const vec3 offset = out.pen.frame * vec4(next_vector(given), 0);
    const float time = next_number(given);
    const vec3 angles = given.vector3("angles", vec3(0));
    // Plays once, from rest to the full offset and angles, and takes its length from the script
    // instead of the shared loop.
    out.add_track(animation, time, false, {out.pen.part, {{}, {time, offset, angles}}});
}

// The script's names, which can differ from the functions', as cyl does. A verb is found only if
// it is listed here.
constexpr std::pair<std::string_view, shape_verb> verbs[] = {
    {"box", box_verb}, {"prism", prism},   {"slab", slab},       {"cyl", cylinder}, {"tube", tube},
    {"disc", disc},    {"lathe", lathe},   {"spindle", spindle}, {"ball", ball},    {"dome", dome},
    {"rod", rod},      {"loft", loft},     {"wing", wing},       {"spin", spin},    {"sway", sway},
    {"slide", slide},  {"anchor", anchor},
};

} // namespace

shape_verb find_shape_verb(std::string_view name) {
    for (const auto& [each, verb] : verbs)
        if (each == name)
            return verb;
    return nullptr;
}

} // namespace vx
