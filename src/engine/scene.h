// Scene objects and their components: the things that a world is made of.
#pragma once

#include <span>
#include <string>
#include <typeinfo>
#include <utility>

#include "engine/scheduler.h"

namespace vx {

class collider;
class object;
class world;

// A component takes messages of type M by deriving from receiver<M>.
template <class M>
class receiver {
public:
    virtual void receive(const M& message) = 0;

protected:
    ~receiver() = default;
};

// One behaviour of an object. It cannot reach its object or its world before `awake`.
class component : public routine_owner {
public:
    object& self() const { return *host; }
    vx::world& world() const;
    vec3 position() const;

    // Another component of the same object, or null.
    template <class T>
    T* get() const;

    // Inactive objects and disabled components get no steps, frames, taps or contacts.
    bool enabled = true;

protected:
    // At once, when added to its object.
    virtual void awake() {}
    // After its creator's step, so that the creator can fill its fields first.
    virtual void start() {}
    // Every physics step. The rules belong here and in routines.
    virtual void fixed_update() { wants_steps = false; }
    // Every frame, with the frame's real time. For looks and input only.
    virtual void update(float /*dt*/) { wants_frames = false; }
    // The object and its components are all still whole.
    virtual void on_destroy() {}

    virtual void on_tap() {}

private:
    friend class object;
    friend class space;
    friend class vx::world;

    object* host = nullptr;
    // The default callbacks clear these, which takes the component off the world's lists.
    bool wants_steps = true, wants_frames = true;
};

class object final : public trackable {
public:
    ~object() override;

    std::string name;

    vx::world& world() const { return *home; }
    // Objects made earlier have lower numbers.
    std::uint64_t serial() const { return creation_number; }

    // Takes effect at the end of the running step or frame; children and routines go too.
    void destroy();
    bool doomed() const { return destroying; }
    // Only a root object can outlive its scene.
    void keep_across_scenes() { kept = true; }

    void set_active(bool on);
    bool active_self() const { return switched_on; }
    // False also when an ancestor is switched off.
    bool active() const { return active_in_tree; }

    // Hierarchy
    object* parent() const { return above; }
    const std::vector<object*>& children() const { return below; }
    object& create_child(std::string child_name);
    void set_parent(object* new_parent, bool keep_world_pose = true);

    // Pose
    vec3 position() const { return above ? world_pose().position : local.position; }
    quat rotation() const { return above ? above->rotation() * local.rotation : local.rotation; }
    vec3 scale() const { return above ? above->scale() * own_scale : own_scale; }
    vec3 forward() const { return rotation() * axis::forward; }
    pose world_pose() const;
    const pose& local_pose() const { return local; }
    // The world pose eased between the last two steps, for smooth motion at any frame rate.
    pose drawn_pose() const { return drawn_pose_and_scale().first; }
    // Both in one walk up the parents, for a renderer that needs the scale too.
    std::pair<pose, vec3> drawn_pose_and_scale() const;

    void set_position(vec3 to);
    void set_rotation(quat to);
    void set_pose(const pose& to);
    void set_local_position(vec3 to) { set_local_pose({to, local.rotation}); }
    void set_local_rotation(quat to) { set_local_pose({local.position, to}); }
    void set_local_pose(const pose& to);
    void set_local_scale(vec3 to);
    void look_at(vec3 point) { set_rotation(look_rotation(point - position())); }

    // Components
    template <class T, class... Args>
    T& add(Args&&... args) {
        return static_cast<T&>(attach(std::make_unique<T>(std::forward<Args>(args)...)));
    }

    // The first component that is a T, which may be a base class or an interface.
    template <class T>
    T* get() const {
        for (const auto& each : components)
            if (auto* found = dynamic_cast<T*>(each.get()))
                return found;
        return nullptr;
    }

    template <class T>
    std::vector<T*> get_all() const {
        std::vector<T*> found;
        for (const auto& each : components)
            if (auto* match = dynamic_cast<T*>(each.get()))
                found.push_back(match);
        return found;
    }

    // Searches this object first, then its descendants.
    template <class T>
    T* get_in_children() const {
        T* found = get<T>();
        for (std::size_t i = 0; !found && i < below.size(); ++i)
            found = below[i]->get_in_children<T>();
        return found;
    }

    // Gives the message to each component that takes it; there need not be any.
    template <class M>
    void send(const M& message) {
        for (std::size_t i = 0; i < components.size(); ++i)
            if (auto* to = dynamic_cast<receiver<M>*>(components[i].get()))
                to->receive(message);
    }

    // Sends to this object and its active descendants.
    template <class M>
    void broadcast(const M& message) {
        send(message);
        for (auto* child : std::vector(below))
            if (child->active())
                child->broadcast(message);
    }

private:
    friend class collider;
    friend class space;
    friend class vx::world;

    object(vx::world& home, std::string name, std::uint64_t number);
    component& attach(std::unique_ptr<component> added);
    void mark_doomed();
    void refresh_active();
    void moved();

    vx::world* home;
    object* above = nullptr;
    pose local;
    vec3 own_scale{1};
    bool switched_on = true, active_in_tree = true, destroying = false, kept = false;
    std::uint64_t creation_number;

    pose before_step;
    std::int64_t born_in_step, moved_in_step = -1;
    // The drawn pose and scale, while nothing in the world has moved or stepped since.
    struct drawn_cache {
        pose at;
        vec3 scale{1};
        std::uint64_t epoch = 0;
    };
    mutable drawn_cache drawn;

    std::vector<object*> below;
    std::vector<std::unique_ptr<component>> components;
    std::vector<collider*> colliders;
};

inline world& component::world() const {
    return host->world();
}

inline vec3 component::position() const {
    return host->position();
}

template <class T>
T* component::get() const {
    return host->get<T>();
}

} // namespace vx
