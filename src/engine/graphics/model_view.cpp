/*
 * Poses one shared model for one object. Callers set offsets, rotations and scales on parts, and
 * `playing` holds the running animations as a start time and a speed, so nothing needs a step each
 * frame. `part_matrices` combines both into the matrices for drawing, while anchors follow only
 * what was set on the parts.
 */
#include "engine/graphics/model_view.h"

#include <algorithm>
#include <cmath>

namespace vx {
namespace {

// Keys must be in order of time, and a track needs at least one. Before the first key and after
// the last, that key holds; between keys at 0 and 2, time 0.5 gives a share of 0.25.
model_animation::key sample(const model_animation::track& track, float time) {
    const auto next =
        std::find_if(track.keys.begin(), track.keys.end(), [&](auto& key) { return key.time > time; });
    if (next == track.keys.begin() || next == track.keys.end())
        return next == track.keys.end() ? track.keys.back() : *next;
    const auto& last = next[-1];
    const float share = (time - last.time) / (next->time - last.time);
    return {time, glm::mix(last.offset, next->offset, share), glm::mix(last.angles, next->angles, share)};
}

// Moves points of the model's rest space as the part moves them.
pose about_pivot(vec3 pivot, vec3 offset, quat rotation) {
    return {pivot + offset - rotation * pivot, rotation};
}

} // namespace

// The class must declare `skin` before `source` and `source` before `parts`: the skin is read
// before `shown` is moved away, and the parts are counted through `source`.
model_view::model_view(model_ptr shown)
    : skin(shown->skins.front()), source(std::move(shown)), parts(source->parts.size()) {}

void model_view::awake() {
    play("idle");
}

void model_view::set_model(model_ptr shown) {
    source = std::move(shown);
    skin = source->skins.front();
    parts.assign(source->parts.size(), {});
    // Playbacks point into the old model's animations, so none may outlive the change.
    playing.clear();
    play("idle");
}

// Like the other setters, ignores a negative index, so the result of `find_part` can be passed
// unchecked. An index past the end is not caught.
void model_view::set_part_rotation(int index, quat rotation) {
    if (index >= 0)
        parts[index].rotation = rotation;
}

void model_view::set_part_offset(int index, vec3 offset) {
    if (index >= 0)
        parts[index].offset = offset;
}

void model_view::set_part_scale(int index, vec3 scale) {
    if (index >= 0)
        parts[index].scale = scale;
}

vec3 model_view::part_offset(int index) const {
    return index >= 0 ? parts[index].offset : vec3{};
}

vec3 model_view::part_scale(int index) const {
    return index >= 0 ? parts[index].scale : vec3(1);
}

void model_view::show_part(int index, bool on) {
    if (index >= 0)
        parts[index].shown = on;
}

quat model_view::part_rotation(int index) const {
    return index >= 0 ? parts[index].rotation : no_rotation;
}

pose model_view::displacement(int index) const {
    pose total;
    // Climbs from the part to the body, applying each ancestor's movement after its child's. Part
    // scales and playing animations do not count here.
    for (; index >= 0; index = source->parts[index].parent)
        total = about_pivot(source->parts[index].pivot, parts[index].offset, parts[index].rotation) * total;
    return total;
}

pose model_view::in_world(int index, const pose& rest) const {
    const pose local = displacement(index) * rest;
    // A pose carries no scale, so the object's scale is applied to the position first.
    return self().world_pose() * pose{local.position * self().scale(), local.rotation};
}

pose model_view::anchor_pose(const model_anchor& anchor) const {
    return in_world(anchor.part, anchor.rest);
}

pose model_view::anchor_pose(std::string_view name) const {
    const auto* anchor = source->find_anchor(name);
    return anchor ? anchor_pose(*anchor) : self().world_pose();
}

float model_view::time_of(const playback& each) const {
    const double time = each.time_then + (real_time() - each.since) * each.speed;
    const double length = each.animation->length;
    // Taking the floor also wraps backward play: at length 2, time -0.5 becomes 1.5. An animation
    // that does not loop stays at its end.
    return float(each.animation->loops ? time - std::floor(time / length) * length
                                       : std::clamp(time, 0., length));
}

void model_view::play(std::string_view animation, float speed) {
    const auto* wanted = source->find_animation(animation);
    if (!wanted)
        return;
    for (auto& each : playing)
        if (each.animation == wanted) {
            // Restarts the clock from the time reached so far, so a change of speed causes no
            // jump.
            each = {wanted, speed, time_of(each), real_time()};
            return;
        }
    playing.push_back({wanted, speed, 0, real_time()});
}

float model_view::playback_speed(std::string_view animation) const {
    const auto found = std::ranges::find_if(
        playing, [&](const playback& each) { return each.animation->name == animation; });
    return found == playing.end() ? 0 : found->speed;
}

void model_view::replay(std::string_view animation, float speed) {
    const auto* wanted = source->find_animation(animation);
    if (!wanted)
        return;
    stop(animation);
    // Backward play starts from the end; from 0 an animation that does not loop would stand still.
    playing.push_back({wanted, speed, speed < 0 ? wanted->length : 0, real_time()});
}

void model_view::stop(std::string_view animation) {
    std::erase_if(playing, [&](const playback& each) { return each.animation->name == animation; });
}

// `out` needs room for every part. Matrices are built afresh from the set pose, so a stopped
// animation leaves no trace.
void model_view::part_matrices(std::span<mat4> out) const {
    const std::size_t count = parts.size();
    moved.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        moved[i] = {parts[i].offset, parts[i].rotation};

    for (const auto& each : playing) {
        const float time = time_of(each);
        for (const auto& track : each.animation->tracks) {
            const auto key = sample(track, time);
            // Animations add to the set pose and to each other, in the order in which they were
            // started.
            moved[track.part].position += key.offset;
            moved[track.part].rotation *= euler(key.angles.x, key.angles.y, key.angles.z);
        }
    }

    placed.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const int parent = source->parts[i].parent;
        const vec3 pivot = source->parts[i].pivot;
        placed[i] = to_matrix(about_pivot(pivot, moved[i].position, moved[i].rotation));
        // Moves the pivot to the origin, scales and moves back, so the pivot stays in place.
        // Children inherit the scale through their parent's matrix.
        if (parts[i].scale != vec3(1))
            placed[i] = placed[i] * to_matrix({pivot}, parts[i].scale) * to_matrix({-pivot});
        // Relies on parents coming before their children in the model.
        if (parent >= 0)
            placed[i] = placed[parent] * placed[i];
        // A hidden part gets a zero matrix, which shrinks its triangles to nothing. Its zero w
        // also tells the children to hide, and so on down.
        const bool shown = parts[i].shown && (parent < 0 || out[parent][3].w != 0);
        out[i] = shown ? placed[i] : mat4(0);
    }
}

} // namespace vx
