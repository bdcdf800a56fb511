// One running instance of the engine: its objects, clocks, random sources and services.
// Nothing is global, so a process can hold several worlds.
#pragma once

#include <typeindex>

#include "engine/random.h"
#include "engine/scene.h"

namespace vx {

class scene_loader;
class space;

class world {
public:
    explicit world(std::uint64_t seed = 1);
    ~world();

    // Runs one frame of `dt` real seconds: the physics steps that fall into it, then the frame callbacks.
    void advance(float dt);
    // Runs frames of one step each.
    void run_for(seconds real_time);

    // Game seconds for each real second.
    float time_scale = 1;
    scheduler& clock() { return timers; }
    // How far the present frame lies past the last step, from 0 to 1.
    float step_fraction() const { return float(backlog / 0.02); }
    bool in_step() const { return stepping; }

    // The rules draw from `random` alone and the looks from `cosmetic`, so that the same seed gives the
    // same match whether or not it is drawn.
    random_source random, cosmetic;

    object& create(std::string name, const pose& at = {});
    // Destroys every root object that is not kept across scenes.
    void destroy_scene();
    // Carries out waiting start callbacks and destructions now. Never from inside a callback.
    void settle();
    std::size_t object_count() const { return objects.size(); }

    vx::space& space() { return *grid; }
    scene_loader& scenes() { return *loader; }

    // Visits the components whose class is exactly T, active or not, in creation order.
    template <class T, class Visit>
    void each(Visit&& visit) {
        auto& list = components_of(typeid(T));
        for (std::size_t i = 0; i < list.size(); ++i) {
            // A drawn battle has thousands of them, in no order of memory.
            if (i + 2 * look_ahead < list.size())
                fetch_early(*list[i + 2 * look_ahead], *list[i + look_ahead]);
            visit(static_cast<T&>(*list[i]));
        }
    }

    // The first component whose class is exactly T and that is not on its way out, or null.
    template <class T>
    T* find() {
        for (auto* each : components_of(typeid(T)))
            if (!each->self().doomed())
                return static_cast<T*>(each);
        return nullptr;
    }

    // Services are what the app lends to its components: the settings store, the catalogue, the devices.
    // They must outlive the world, or be withdrawn.
    template <class T>
    void provide(T& service) {
        set_service(typeid(T), const_cast<std::remove_const_t<T>*>(&service));
    }
    template <class T>
    void withdraw() {
        set_service(typeid(T), nullptr);
    }
    template <class T>
    T* find_service() const {
        return static_cast<T*>(lookup_service(typeid(T), false));
    }
    // Throws std::logic_error when it was not provided.
    template <class T>
    T& service() const {
        return *static_cast<T*>(lookup_service(typeid(T), true));
    }

private:
    friend class object;
    struct index;

    static constexpr std::size_t look_ahead = 6;
    // Asks for a component, and for the object of one that has already been asked for. Four cache lines
    // hold what a step or a frame reads of each.
    static void fetch_early(const component& later, const component& sooner) {
        for (int line = 0; line < 4; ++line) {
            __builtin_prefetch(reinterpret_cast<const char*>(&later) + 64 * line);
            __builtin_prefetch(reinterpret_cast<const char*>(sooner.host) + 64 * line);
        }
    }

    void step();
    // Any object's pose, the step or the share of the next one has changed, so drawn poses are stale.
    void poses_changed() { ++pose_epoch; }
    void enlist(component& added);
    void run_starts();
    void run_destructions();
    std::vector<component*>& components_of(std::type_index type);
    void set_service(std::type_index type, void* service);
    void* lookup_service(std::type_index type, bool required) const;

    scheduler timers;
    std::unique_ptr<index> by_type;
    std::unique_ptr<vx::space> grid;
    std::unique_ptr<scene_loader> loader;

    std::vector<std::unique_ptr<object>> objects;
    std::vector<component*> starting, stepped, framed;
    std::vector<object*> doomed;
    std::uint64_t next_serial = 1;
    double backlog = 0, real_now = 0;
    std::uint64_t pose_epoch = 1;
    bool stepping = false;
};

} // namespace vx
