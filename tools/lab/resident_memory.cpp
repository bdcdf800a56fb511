/*
 * Reads the process's resident size from the kernel and compares it across a run of matches.
 */
#include "lab/resident_memory.h"

#include <cmath>
#include <fstream>
#include <stdexcept>
#include <string>

namespace vx::lab {

double resident_megabytes() {
    std::ifstream status("/proc/self/status");
    // The kernel gives this figure in kB; `stod` skips the blanks before the number and stops at
    // the unit.
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:"))
            return std::stod(line.substr(6)) / 1024;
    throw std::runtime_error("the kernel does not say how much memory the process holds");
}

void memory_after_matches::note() {
    megabytes.push_back(std::round(resident_megabytes() * 10) / 10);
}

double memory_after_matches::growth() const {
    // With 200, 300 and 315 noted, 315 / 300 - 1 gives 0.05.
    return megabytes.size() < 2 ? 0 : std::round((megabytes.back() / megabytes[1] - 1) * 1000) / 1000;
}

void memory_after_matches::require_steady() const {
    if (growth() > 0.1)
        throw std::runtime_error("the last match ended with over 10% more memory than the second");
}

} // namespace vx::lab
