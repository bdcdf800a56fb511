// Adverts, as the battle screen asks for them. A service of the app's world; simulated matches have none.
#pragma once

#include <string>

#include "engine/event.h"

namespace vx {

class adverts {
public:
    virtual ~adverts() = default;

    // Each goes to the first network that the settings switch on.
    virtual void request_reward_video() = 0;
    virtual void show_normalad() = 0;
    // Shows the video that the second network has ready.
    virtual void show_reward_vid() = 0;

    // A rewarded video was watched to its end.
    event<> on_reward;
    // For the player; the menu and the battle screen each listen while they exist.
    event<const std::string&> on_message;
};

} // namespace vx
