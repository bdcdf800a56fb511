// A building that is either idle or firing, and so has one card on its faction's fast bar.
#pragma once

#include <optional>

#include "core/cards/card_face.h"

namespace vx {

class toggle_site {
public:
    // Its fire card while it is idle, its stop or retarget card while it fires; none when it has neither.
    virtual std::optional<card_face> toggle_card() = 0;
    // Whether its gun is loaded; one without a gun to load always is.
    virtual bool loaded() const { return true; }

protected:
    ~toggle_site() = default;
};

} // namespace vx
