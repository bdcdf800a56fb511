#include "lab/resident_memory.h"

#include <fstream>
#include <stdexcept>
#include <string>

namespace vx::lab {

double resident_megabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmRSS:"))
            return std::stod(line.substr(6)) / 1024;
    throw std::runtime_error("the kernel does not say how much memory the process holds");
}

} // namespace vx::lab
