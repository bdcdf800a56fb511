// What each player lost in the last moments: buildings, construction vehicles and reveals. A placement that
// another player's game sent was judged there a moment before this copy hears it, and in that moment what it
// needed may have gone on one copy and not yet on the other, so this copy still counts what went lately.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/space/geometry.h"

namespace vx {

struct catalogue_entry;

class recent_losses {
public:
    // Longer than a placement can lag behind the loss that its game had not yet heard of: the round trip of
    // an echo with a resend or two, or a reconnect's burst of what a game held through a cut.
    static constexpr double window = 30;

    enum class kind { building, builder, reveal };
    struct loss {
        kind what;
        std::string owner;
        // The building's entry; null for a builder or a reveal.
        const catalogue_entry* item = nullptr;
        std::vector<std::string_view> abilities;
        vec3 position{};
        // How far a builder covers, or a reveal uncovers.
        float reach = 0;
        double when = 0;
    };

    void note(loss gone);
    // The losses of the last `window` seconds, oldest first.
    const std::vector<loss>& lately(double now);

private:
    std::vector<loss> losses;
};

} // namespace vx
