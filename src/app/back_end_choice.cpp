#include "app/back_end_choice.h"

#include <fstream>
#include <sstream>

#include "server/server.h"

namespace vx {
namespace {

server_address read_address(const std::filesystem::path& file) {
    std::ostringstream text;
    if (!(text << std::ifstream(file).rdbuf()))
        throw std::runtime_error("cannot read " + file.string());
    try {
        return server_address::from_text(text.str());
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(file.string() + ": " + error.what());
    }
}

} // namespace

back_end_choice::back_end_choice(const std::filesystem::path& address_file,
                                 const std::filesystem::path& profile) {
    if (!address_file.empty()) {
        chosen = read_address(address_file);
        return;
    }
    server::log_only_trouble();
    own = std::make_unique<server>(server_config{.folder = profile / "server"});
    chosen = own->address();
}

back_end_choice::~back_end_choice() = default;

} // namespace vx
