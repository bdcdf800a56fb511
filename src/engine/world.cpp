#include "engine/world.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "engine/scene_loader.h"
#include "engine/space/space.h"

namespace vx {
namespace {

// The programs are linked statically, so a type's name has one address, which is cheap to hash.
struct by_name_address {
    std::size_t operator()(std::type_index type) const { return std::size_t(type.name()); }
};

bool is_running(const component& each) {
    return each.enabled && each.self().active() && !each.self().doomed();
}

// Up to so many objects are looked up one by one when they go; more take one sweep over everything.
constexpr std::size_t few_leavers = 64;

void erase_doomed(std::vector<component*>& list) {
    std::erase_if(list, [](const component* each) { return each->self().doomed(); });
}

// Compares addresses alone, so what stays is never read. From the end, since most of what goes is young.
void erase_one(std::vector<component*>& list, const component* leaving) {
    if (const auto found = std::find(list.rbegin(), list.rend(), leaving); found != list.rend())
        list.erase(found.base() - 1);
}

} // namespace

struct world::index {
    std::unordered_map<std::type_index, std::vector<component*>, by_name_address> components;
    std::unordered_map<std::type_index, void*, by_name_address> services;
};

world::world(std::uint64_t seed)
    : random(seed), cosmetic(~seed), by_type(std::make_unique<index>()), grid(std::make_unique<vx::space>()),
      loader(std::make_unique<scene_loader>(*this)) {}

world::~world() {
    while (!objects.empty()) {
        for (const auto& each : objects)
            each->destroy();
        run_destructions();
    }
}

void world::advance(float dt) {
    real_now += dt;
    backlog += double(dt) * time_scale;
    poses_changed();
    settle();
    // The slack lets a frame of exactly one step's length, as a float, always hold one step.
    while (backlog >= 0.02 - 1e-6) {
        backlog = std::max(0., backlog - 0.02);
        poses_changed();
        // Real-time waits keep their place between the steps, whatever the frame rate.
        timers.run_real_time(time_scale > 0 ? real_now - backlog / time_scale : real_now);
        settle();
        step();
    }
    timers.run_real_time(real_now);
    timers.run_frame();
    run_starts();

    for (std::size_t i = 0; i < framed.size(); ++i)
        if (is_running(*framed[i]))
            framed[i]->update(dt);
    std::erase_if(framed, [](const component* each) { return !each->wants_frames; });
    settle();
}

void world::run_for(seconds real_time) {
    for (auto frames = std::lround(real_time.count() / step_time); frames > 0; --frames)
        advance(step_time);
}

void world::step() {
    stepping = true;
    timers.begin_step();
    poses_changed();
    // One pass both calls and drops: in a great battle each further pass misses the cache all over again.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < stepped.size(); ++i) {
        // The list is in no order of memory, so ask early for a component, and then for its object.
        if (i + 2 * look_ahead < stepped.size())
            fetch_early(*stepped[i + 2 * look_ahead], *stepped[i + look_ahead]);
        component* each = stepped[i];
        if (is_running(*each))
            each->fixed_update();
        if (each->wants_steps)
            stepped[kept++] = each;
    }
    stepped.resize(kept);
    timers.run_step();
    settle();
    stepping = false;
}

void world::settle() {
    while (!starting.empty() || !doomed.empty()) {
        run_starts();
        run_destructions();
    }
}

object& world::create(std::string name, const pose& at) {
    object& made = *objects.emplace_back(new object(*this, std::move(name), next_serial++));
    made.set_local_pose(at);
    return made;
}

void world::destroy_scene() {
    for (const auto& each : objects)
        if (!each->parent() && !each->kept)
            each->destroy();
}

void world::enlist(component& added) {
    components_of(typeid(added)).push_back(&added);
    starting.push_back(&added);
}

void world::run_starts() {
    for (std::size_t i = 0; i < starting.size(); ++i) {
        component* next = starting[i];
        if (next->self().doomed())
            continue;
        next->start();
        stepped.push_back(next);
        framed.push_back(next);
    }
    starting.clear();
}

void world::run_destructions() {
    if (doomed.empty())
        return;
    // A farewell may doom further objects, which join this same round.
    for (std::size_t i = 0; i < doomed.size(); ++i)
        for (std::size_t k = 0; k < doomed[i]->components.size(); ++k)
            doomed[i]->components[k]->on_destroy();

    auto leaving = std::exchange(doomed, {});
    for (auto* each : leaving) {
        each->expire();
        for (const auto& part : each->components)
            part->expire();
        if (each->above && !each->above->destroying)
            std::erase(each->above->below, each);
    }

    // Destructors run only when the world's lists are in order again.
    std::vector<std::unique_ptr<object>> gone;
    if (leaving.size() > few_leavers) {
        for (auto* list : {&starting, &stepped, &framed})
            erase_doomed(*list);
        for (auto& [type, list] : by_type->components)
            erase_doomed(list);
        std::erase_if(objects, [&](std::unique_ptr<object>& each) {
            if (each->doomed())
                gone.push_back(std::move(each));
            return !each;
        });
        return;
    }

    std::ranges::sort(leaving, {}, &object::serial);
    for (auto* each : leaving) {
        for (const auto& part : each->components) {
            const component& gone = *part;
            for (auto* list : {&components_of(typeid(gone)), &starting, &framed})
                erase_one(*list, part.get());
            if (part->wants_steps)
                erase_one(stepped, part.get());
        }
        const auto place = std::ranges::lower_bound(objects, each->serial(), {}, &object::serial);
        gone.push_back(std::move(*place));
        objects.erase(place);
    }
}

std::vector<component*>& world::components_of(std::type_index type) {
    return by_type->components[type];
}

void world::set_service(std::type_index type, void* service) {
    by_type->services[type] = service;
}

void* world::lookup_service(std::type_index type, bool required) const {
    const auto found = by_type->services.find(type);
    void* service = found == by_type->services.end() ? nullptr : found->second;
    if (!service && required)
        throw std::logic_error(std::string("this world has no service ") + type.name());
    return service;
}

} // namespace vx
