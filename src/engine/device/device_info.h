// Facts about the app and the device that it runs on, as a service of the world.
#pragma once

#include <filesystem>
#include <string>

namespace vx {

struct device_info {
    std::string app_version = "7.4";
    int version_code = 74;
    std::string package_name = "games.vantorix";

    // Stays the same for a profile.
    std::string device_id;
    std::string model;
    std::string operating_system;
    std::string platform;
    int memory_megabytes = 0;

    // Where everything that the game keeps is written.
    std::filesystem::path profile_folder;
};

} // namespace vx
