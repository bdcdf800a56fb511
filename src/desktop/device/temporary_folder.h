// A new, private folder that is removed again with all that it holds.
#pragma once

#include <filesystem>

namespace vx {

class temporary_folder {
public:
    temporary_folder();
    temporary_folder(const temporary_folder&) = delete;
    ~temporary_folder();

    const std::filesystem::path path;
};

} // namespace vx
