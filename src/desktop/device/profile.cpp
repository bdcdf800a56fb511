/*
 * Finds and prepares the profile folder, then describes the machine. The folder must exist before
 * the device id is looked up, because the id is read from a file in it, or made and written there
 * on the first run.
 */
#include "desktop/device/profile.h"

#include <fstream>

#include <fmt/format.h>
#include <sodium.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace vx {
namespace {

namespace fs = std::filesystem;

// A missing or unreadable file gives an empty string, which the callers take as having no value.
std::string first_line(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// In a file of its own, so that the account can still be found after the preferences were lost.
std::string device_id(const fs::path& folder) {
    const auto file = folder / "device_id";
    if (auto id = first_line(file); !id.empty())
        return id;

    // Sixteen bytes become 32 hexadecimal digits, two for each byte: 0x0a gives "0a", not "a".
    unsigned char bytes[16];
    if (sodium_init() < 0)
        throw std::runtime_error("The system has no source of random numbers");
    randombytes_buf(bytes, sizeof bytes);
    auto id = fmt::format("{:02x}", fmt::join(bytes, ""));
    // Written beside it and renamed, so that a kill in the middle leaves no half id to keep.
    const auto written = folder / "device_id.new";
    std::error_code error;
    if (std::ofstream out(written); !(out << id << std::endl))
        error = std::make_error_code(std::errc::io_error);
    // The stream has been closed by now, and std::endl flushed it, so a full disk shows up before
    // the rename rather than after.
    if (!error)
        fs::rename(written, file, error);
    if (error)
        throw std::runtime_error("Cannot write to the profile folder " + folder.string());
    return id;
}

} // namespace

fs::path default_profile_folder() {
    // A relative path is passed over in favour of HOME, as it would depend on the working
    // directory.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && data[0] == '/')
        return fs::path(data) / "vantorix";
    const char* home = std::getenv("HOME");
    if (!home || !*home)
        throw std::runtime_error("HOME is not set; name a profile folder with --profile");
    return fs::path(home) / ".local/share/vantorix";
}

device_info open_profile(const fs::path& folder) {
    std::error_code error;
    // True only when a folder was made, so the permissions of one that already existed stay as the
    // user set them.
    if (fs::create_directories(folder, error))
        fs::permissions(folder, fs::perms::owner_all, error);
    if (error)
        throw std::runtime_error(
            fmt::format("Cannot make the profile folder {}: {}", folder.string(), error.message()));

    utsname system{};
    uname(&system);
    const auto product = first_line("/sys/devices/virtual/dmi/id/product_name");
    // Pages times page size, shifted by 20, gives megabytes: 4,194,304 pages of 4096 bytes make
    // 16384.
    return {.device_id = device_id(folder),
            .model = product.empty() ? fmt::format("PC ({})", system.machine) : product,
            .operating_system = fmt::format("{} {}", system.sysname, system.release),
            .platform = system.sysname,
            .memory_megabytes = int(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) >> 20),
            .profile_folder = fs::absolute(folder)};
}

} // namespace vx
