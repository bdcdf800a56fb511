// How a lower folder tells a higher one that something happened. A listener ends with its owner.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/handle.h"

namespace vx {

template <class... Args>
class event {
public:
    void subscribe(const trackable& owner, std::function<void(Args...)> call) {
        std::erase_if(listeners, [](const auto& old) { return !old->owner; });
        listeners.push_back(std::make_shared<listener>(listener{owner, std::move(call)}));
    }

    void unsubscribe(const trackable& owner) {
        for (auto& each : listeners)
            if (each->owner == &owner)
                each->owner = nullptr;
    }

    // Listeners may subscribe, unsubscribe or destroy the event while it is raised.
    void operator()(Args... args) const {
        for (const auto& each : std::vector(listeners))
            if (each->owner)
                each->call(args...);
    }

private:
    struct listener {
        handle<const trackable> owner;
        std::function<void(Args...)> call;
    };
    std::vector<std::shared_ptr<listener>> listeners;
};

} // namespace vx
