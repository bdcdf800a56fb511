// How much memory this process holds, for the lab's checks on growth.
#pragma once

namespace vx::lab {

// Resident now, in megabytes, from the kernel's own account; throws where the kernel gives none.
double resident_megabytes();

} // namespace vx::lab
