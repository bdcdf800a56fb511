/*
 * Maintains the tree of objects with their components, active state, poses and destruction. Poses
 * are stored relative to the parent and worked out by walking up, while activity and doom are
 * passed down to the children. Pose setters end in set_local_pose, which keeps the pose from
 * before the step so that drawing can ease from it. Each object also lists the colliders of its
 * descendants, and set_parent moves those entries between the old and new ancestors.
 */
#include "engine/scene.h"

#include <stdexcept>

#include "engine/space/collider.h"
#include "engine/world.h"

namespace vx {

object::object(vx::world& home, std::string name, std::uint64_t number)
    : name(std::move(name)), home(&home), creation_number(number), born_in_step(home.clock().steps()) {}

object::~object() = default;

component& object::attach(std::unique_ptr<component> added) {
    component& attached = *components.emplace_back(std::move(added));
    // Host, clock and enlisting come before awake(), which may already need them.
    attached.host = this;
    attached.use_clock(home->clock());
    home->enlist(attached);
    attached.awake();
    return attached;
}

void object::destroy() {
    if (!destroying)
        mark_doomed();
}

// Nothing is freed here: the object is only queued, ahead of its children. The flag is set first,
// so another destroy() does not queue it twice.
void object::mark_doomed() {
    destroying = true;
    home->doomed.push_back(this);
    for (auto* child : below)
        child->destroy();
}

void object::set_active(bool on) {
    switched_on = on;
    refresh_active();
}

void object::refresh_active() {
    const bool now = switched_on && (!above || above->active_in_tree);
    // The new state is stored before the children read it through `above`. The walk ends where
    // nothing changes, as below a child that is itself switched off.
    if (std::exchange(active_in_tree, now) != now)
        for (auto* child : below)
            child->refresh_active();
}

object& object::create_child(std::string child_name) {
    object& child = home->create(std::move(child_name));
    child.set_parent(this, false);
    return child;
}

void object::set_parent(object* new_parent, bool keep_world_pose) {
    // Starts at the new parent itself, so an object cannot be its own parent either. Nothing has
    // changed yet when this throws.
    for (auto* ancestor = new_parent; ancestor; ancestor = ancestor->above)
        if (ancestor == this)
            throw std::logic_error(name + " cannot become its own descendant");

    // Both must be read while the old parent is still in place.
    const pose in_world = world_pose();
    const vec3 world_scale = scale();
    for (auto* ancestor = above; ancestor; ancestor = ancestor->above)
        for (auto* shape : colliders)
            std::erase(ancestor->colliders, shape);
    if (above)
        std::erase(above->below, this);
    above = new_parent;
    if (above)
        above->below.push_back(this);
    for (auto* ancestor = above; ancestor; ancestor = ancestor->above)
        ancestor->colliders.insert(ancestor->colliders.end(), colliders.begin(), colliders.end());

    if (keep_world_pose) {
        // With a world scale of 6 under a parent of scale 2, the object's own scale becomes 3.
        own_scale = above ? world_scale / above->scale() : world_scale;
        set_pose(in_world);
    }
    // The pose of the last step belongs to the old parent's space.
    before_step = local;
    refresh_active();
    moved();
    // A doomed parent has already passed its doom to its children, so a late arrival must be
    // doomed here.
    if (above && above->destroying)
        destroy();
}

pose object::world_pose() const {
    // Under an unrotated parent at x = 10 with scale 2, a local x of 3 lies at 16.
    return above ? above->world_pose() * pose{local.position * above->scale(), local.rotation} : local;
}

std::pair<pose, vec3> object::drawn_pose_and_scale() const {
    // A frame asks for the same parents again and again: for each part that it draws and each effect.
    if (drawn.epoch == home->pose_epoch)
        return {drawn.at, drawn.scale};
    pose eased = local;
    // `before_step` counts only if the object moved in the current step; otherwise it is drawn
    // where it stands. From x = 4 to 8 with a share of 0.25 it is drawn at 5.
    if (moved_in_step == home->clock().steps()) {
        const float share = home->step_fraction();
        // A quaternion and its negative are the same rotation; choosing the sign nearer to the
        // target makes the blend turn the short way.
        const quat from =
            before_step.rotation * (glm::dot(before_step.rotation, local.rotation) < 0 ? -1.f : 1.f);
        eased = {glm::mix(before_step.position, local.position, share),
                 normalized(from * (1 - share) + local.rotation * share)};
    }
    drawn.epoch = home->pose_epoch;
    if (!above) {
        drawn.at = eased;
        drawn.scale = own_scale;
    } else {
        // The parent's scale comes with its pose, so a deep chain is walked once, not once for each ancestor.
        const auto [frame, frame_scale] = above->drawn_pose_and_scale();
        drawn.at = frame * pose{eased.position * frame_scale, eased.rotation};
        drawn.scale = frame_scale * own_scale;
    }
    return {drawn.at, drawn.scale};
}

void object::set_position(vec3 to) {
    if (above)
        set_pose({to, rotation()});
    else
        set_local_position(to);
}

void object::set_rotation(quat to) {
    set_local_rotation(above ? glm::conjugate(above->rotation()) * normalized(to) : to);
}

void object::set_pose(const pose& to) {
    if (!above)
        return set_local_pose(to);
    const pose frame = above->world_pose();
    const quat back = glm::conjugate(frame.rotation);
    // Undoes world_pose in reverse order: with the parent at x = 10 and scale 2, a world x of 16
    // becomes 3 again.
    set_local_pose({back * (to.position - frame.position) / above->scale(), back * normalized(to.rotation)});
}

void object::set_local_pose(const pose& to) {
    const auto step = home->clock().steps();
    // A move outside a step, or in the step of the object's birth, is shown at once, without
    // easing.
    if (!home->in_step() || step == born_in_step) {
        moved_in_step = -1;
    } else if (moved_in_step != step) {
        // Only the first move in a step saves the old pose, so several moves are eased as one from
        // where the step began.
        moved_in_step = step;
        before_step = local;
    }
    local = {to.position, normalized(to.rotation)};
    moved();
}

void object::set_local_scale(vec3 to) {
    own_scale = to;
    moved();
}

// `colliders` holds those of its descendants too, so a move need not visit children that are only looks.
void object::moved() {
    home->poses_changed();
    for (auto* shape : colliders)
        shape->moved();
}

} // namespace vx
