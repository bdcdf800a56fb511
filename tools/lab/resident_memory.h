// How much memory this process holds, for the lab's checks on growth.
#pragma once

#include <vector>

namespace vx::lab {

// Resident now, in megabytes, from the kernel's own account; throws where the kernel gives none.
double resident_megabytes();

// The memory held after each of a run of matches. The first match fills caches that stay, so growth is
// reckoned from the second.
struct memory_after_matches {
    std::vector<double> megabytes; // to a tenth

    void note();
    // Of the last over the second, to a thousandth; 0 with fewer than two.
    double growth() const;
    // Throws when the last holds over 10% more than the second.
    void require_steady() const;
};

} // namespace vx::lab
