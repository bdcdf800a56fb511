// Runs one download, and turns what its worker reports into a status that the main thread can read.
#pragma once

#include <mutex>

#include "startup/download/download_client.h"
#include "startup/download/download_status.h"

namespace vx {

class world;

class DownloadManager {
public:
    explicit DownloadManager(world& home) : home(home) {}

    // An empty `FileName` means the last part of the address.
    void DownloadFileAsync(const std::string& URL, const std::filesystem::path& FileLocation,
                           DownloadMode Mode, const std::string& FileName, bool DownloadAnyway);
    // This needs a download to have been started.
    void SwitchPause() { Client->SwitchPause(); }

    // Also passes the worker's warning and error on to the log. `Paused` follows the switch at once, even
    // before the first bytes have come.
    download_status status();

private:
    void progressed(const OnProgressChangedEvent& report);
    void completed(const OnDownloadCompletedEvent& report);

    world& home;
    std::chrono::steady_clock::time_point started;

    std::mutex lock;
    download_status now;
    std::string unlogged_warning, unlogged_error;

    std::unique_ptr<DownloadClient> Client;
};

} // namespace vx
