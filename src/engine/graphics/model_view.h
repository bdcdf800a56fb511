// Shows a model at its object's pose, and moves the model's parts.
#pragma once

#include "engine/graphics/model.h"
#include "engine/scene.h"

namespace vx {

// Which cameras draw a thing; a camera names the ones that it sees.
using view_mask = std::uint32_t;
namespace seen_by {
inline constexpr view_mask main = 1, minimap = 2, viewer = 4;
}

class model_view final : public component {
public:
    explicit model_view(model_ptr shown);

    const vx::model& model() const { return *source; }
    const model_ptr& shared_model() const { return source; }
    void set_model(model_ptr shown);

    bool visible = true;
    bool casts_shadow = true;
    view_mask cameras = seen_by::main;
    vx::skin skin;
    color trim = rgb(0xffffff);
    // Multiplies every colour; an alpha below 1 makes a see-through ghost.
    color tint = rgb(0xffffff);
    // From 0 to 1: towards soot black, for wrecks and disabled buildings.
    float darkness = 0;

    // Parts turn about their pivots, relative to their parents. The index -1 is ignored.
    int part(std::string_view name) const { return source->find_part(name); }
    void set_part_rotation(int index, quat rotation);
    void set_part_offset(int index, vec3 offset);
    // Stretches a part and its children about its pivot, along the model's axes. Anchors do not follow it.
    void set_part_scale(int index, vec3 scale);
    void show_part(int index, bool on); // with its children
    quat part_rotation(int index) const;
    vec3 part_offset(int index) const;
    vec3 part_scale(int index) const;

    pose anchor_pose(const model_anchor& anchor) const;
    // The object's own pose when there is no such anchor.
    pose anchor_pose(std::string_view name) const;

    // Animations are looks: they run on frame time, and the poses above do not follow them. Several can
    // play at once. One that does not loop holds its last key, and a negative speed runs it back.
    // Playing one that is already on only changes its speed; an unknown name does nothing.
    void play(std::string_view animation, float speed = 1);
    void stop(std::string_view animation);
    // Plays it again from its first key, or from its last one when the speed is negative.
    void replay(std::string_view animation, float speed);
    // How fast it plays; 0 when it is not on.
    float playback_speed(std::string_view animation) const;

    // For the renderer: one matrix for each part, from the model's rest space to the object's space.
    // A hidden part gets the zero matrix.
    void part_matrices(std::span<mat4> out) const;

private:
    struct part_state {
        vec3 offset{};
        quat rotation = no_rotation;
        vec3 scale{1};
        bool shown = true;
    };
    struct playback {
        const model_animation* animation;
        float speed, time_then;
        double since;
    };

    void awake() override;
    pose displacement(int index) const;
    pose in_world(int index, const pose& rest) const;
    float time_of(const playback& each) const;

    model_ptr source;
    std::vector<part_state> parts;
    std::vector<playback> playing;
    mutable std::vector<pose> moved; // working spaces of part_matrices
    mutable std::vector<mat4> placed;
};

} // namespace vx
