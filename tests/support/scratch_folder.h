// A folder for one test of the server, which does not link the desktop's own.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vx {

struct scratch_folder {
    scratch_folder() {
        std::string name = (std::filesystem::temp_directory_path() / "vantorix-test-XXXXXX").string();
        if (!mkdtemp(name.data()))
            throw std::runtime_error("cannot make " + name);
        path = name;
    }
    scratch_folder(const scratch_folder&) = delete;
    ~scratch_folder() { std::filesystem::remove_all(path); }

    std::filesystem::path path;
};

inline std::string file_text(const std::filesystem::path& file) {
    std::ostringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

// The code that ends the folder's message to this contact; empty when there is none.
inline std::string code_sent_to(const std::string& contact, const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (const std::string text = file_text(entry); text.find(contact) != text.npos) {
            const auto last = text.find_last_of("0123456789"),
                       first = text.find_last_not_of("0123456789", last);
            return text.substr(first + 1, last - first);
        }
    return "";
}

} // namespace vx
