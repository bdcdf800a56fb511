#include "core/player/recent_losses.h"

#include <algorithm>

namespace vx {

void recent_losses::note(loss gone) {
    losses.push_back(std::move(gone));
}

const std::vector<recent_losses::loss>& recent_losses::lately(double now) {
    const auto fresh =
        std::ranges::find_if(losses, [&](const loss& each) { return each.when >= now - window; });
    losses.erase(losses.begin(), fresh);
    return losses;
}

} // namespace vx
