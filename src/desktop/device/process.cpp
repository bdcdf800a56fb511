/*
 * Looks programs up in PATH, starts them detached from the game's streams and files, and can
 * replace the running process by a new run of itself.
 */
#include "desktop/device/process.h"

#include <filesystem>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vx {

bool program_installed(const std::string& name) {
    const char* path = std::getenv("PATH");
    // Without PATH there are no folders to search, and the answer is false.
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (access((folder + '/' + name).c_str(), X_OK) == 0)
            return true;
    return false;
}

bool start_program(const std::vector<std::string>& words) {
    std::vector<char*> arguments;
    for (const auto& word : words)
        arguments.push_back(const_cast<char*>(word.c_str()));
    // The list must end in a null pointer. The others point into `words`, which outlives the call.
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        posix_spawn_file_actions_addopen(&files, stream, "/dev/null", O_RDWR, 0);
    // A browser that kept our sockets would hold their ports after the game has ended.
    posix_spawn_file_actions_addclosefrom_np(&files, STDERR_FILENO + 1);
    pid_t child = 0;
    const bool started = posix_spawnp(&child, arguments[0], &files, nullptr, arguments.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&files);

    // An ended child stays a zombie until it is waited for, so a detached thread does that without
    // holding up the caller.
    if (started)
        std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    return started;
}

void relaunch_program(char** arguments) {
    execv(std::filesystem::read_symlink("/proc/self/exe").c_str(), arguments);
    // Reached only on failure, since a successful execv does not return.
    throw std::system_error(errno, std::generic_category(), "Cannot start the game again");
}

} // namespace vx
