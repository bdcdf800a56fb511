/*
 * Makes a uniquely named folder under the system's temporary path and deletes it on destruction.
 */
#include "desktop/device/temporary_folder.h"

#include <cstdlib>

namespace vx {
namespace {

std::filesystem::path make_folder() {
    // mkdtemp replaces the X's in place, so this must be a modifiable string.
    auto name = (std::filesystem::temp_directory_path() / "vantorix-XXXXXX").string();
    if (!mkdtemp(name.data()))
        throw std::system_error(errno, std::generic_category(), "Cannot make a temporary folder");
    return name;
}

} // namespace

temporary_folder::temporary_folder() : path(make_folder()) {}

temporary_folder::~temporary_folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

} // namespace vx
