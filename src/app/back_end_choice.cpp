/*
 * Settles in the constructor which server address the game will use, and keeps the clock that an
 * embedded server reads. Each frame keep_time stores the elapsed game time in an atomic, and
 * match_time combines it with the system clock.
 */
#include "app/back_end_choice.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "server/server.h"

namespace vx {
namespace {

server_address read_address(const std::filesystem::path& file) {
    std::ostringstream text;
    // Inserting a stream buffer that yields no characters sets the fail bit, so a missing file and
    // an empty one both throw here.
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
                                 const std::filesystem::path& profile)
    : started_at(system_time()) {
    if (!address_file.empty()) {
        chosen = read_address(address_file);
        return;
    }
    server::log_only_trouble();
    // The clock captures `this` and reads game_elapsed, which is declared before `own` and so is
    // destroyed after the server.
    own = std::make_unique<server>(
        server_config{.folder = profile / "server", .match_clock = [this] { return match_time(); }});
    chosen = own->address();
}

void back_end_choice::keep_time(double game_real_time) {
    if (game_started_at < 0)
        game_started_at = game_real_time;
    game_elapsed.store(static_cast<std::int64_t>(game_real_time - game_started_at));
}

std::int64_t back_end_choice::match_time() const {
    // The later clock wins: started at 1000 with 90 elapsed, a system time of 1030 gives 1090, and
    // one of 1200 gives 1200.
    return std::max(system_time(), started_at + game_elapsed.load());
}

back_end_choice::~back_end_choice() = default;

} // namespace vx
