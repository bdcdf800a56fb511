#include "server/relay/recording_store.h"

#include <algorithm>
#include <fstream>

namespace vx::relaying {
namespace {

namespace fs = std::filesystem;

// Removes only what store_recording wrote, so an operator's own files in the folder are safe.
void remove_oldest(const fs::path& folder, int kept) {
    std::vector<std::pair<fs::file_time_type, fs::path>> recordings;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        std::error_code missing;
        const auto written = fs::last_write_time(entry.path() / replay_file_name, missing);
        if (!missing)
            recordings.emplace_back(written, entry.path());
    }
    std::ranges::sort(recordings);
    for (std::ptrdiff_t i = 0; i < std::ssize(recordings) - kept; ++i) {
        fs::remove(recordings[i].second / replay_file_name);
        std::error_code not_empty;
        fs::remove(recordings[i].second, not_empty);
    }
}

} // namespace

void store_recording(const fs::path& folder, int kept, const replay& match) {
    const fs::path home = folder / match.room_id;
    fs::create_directories(home);

    // The file gets its name only once it is whole.
    const fs::path draft = home / "writing";
    std::ofstream file(draft, std::ios::binary);
    file << write_replay(match);
    file.close();
    if (!file) {
        fs::remove_all(home);
        throw std::runtime_error("cannot write " + draft.string());
    }
    fs::rename(draft, home / replay_file_name);
    remove_oldest(folder, std::max(kept, 0));
}

} // namespace vx::relaying
