// Starting other programs, and this one again. No shell is ever involved.
#pragma once

#include <string>
#include <vector>

namespace vx {

bool program_installed(const std::string& name);
// Starts the program that the first word names, and does not wait for it. False when it did not start.
bool start_program(const std::vector<std::string>& words);
// Replaces this process by a fresh run with the same arguments. Throws std::system_error when it cannot.
[[noreturn]] void relaunch_program(char** arguments);

} // namespace vx
