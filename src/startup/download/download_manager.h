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

    // Each download's client writes its extra lines to the log.
    bool debug = false;

    // An empty `FileName` means the last part of the address.
    void DownloadFileAsync(const std::string& URL, const std::filesystem::path& FileLocation,
                           DownloadMode Mode, const std::string& FileName, bool DownloadAnyway);
    // These need a download to have been started.
    void CancleDownload() { Client->CancelAsync(); }
    void CancelDownloadImmediately() { Client->CancelDownloadImmediately(); }
    void SwitchPause() { Client->SwitchPause(); }

    // Also passes the worker's lines, warning and error on to the log. `Paused` follows the switch at once,
    // even before the first bytes have come.
    download_status status();

    double GetFileDownloadedInBytes() { return status().DataDownloaded; }
    double GetFileDownloadedInKiloBytes() { return status().DataDownloaded / kilobyte; }
    double GetFileDownloadedInMegaBytes() { return status().DataDownloaded / megabyte; }
    double GetFileDownloadedInGigaBytes() { return status().DataDownloaded / gigabyte; }
    double GetFileSizeInBytes() { return status().FileSize; }
    double GetFileSizeInKiloBytes() { return status().FileSize / kilobyte; }
    double GetFileSizeInMegaBytes() { return status().FileSize / megabyte; }
    double GetFileSizeInGigaBytes() { return status().FileSize / gigabyte; }
    double GetDownloadSpeedInBytesPerSecond() { return status().DownloadSpeed; }
    double GetDownloadSpeedInKiloBytesPerSecond() { return status().DownloadSpeed / kilobyte; }
    double GetDownloadSpeedInMegaBytesPerSecond() { return status().DownloadSpeed / megabyte; }
    double GetEstimatedTimeInSceconds() { return status().RemainingTime; }
    double GetEstimatedTimeInMunites() { return status().RemainingTime / 60; }
    double GetEstimatedTimeInHours() { return status().RemainingTime / 3600; }
    double GetEstimatedTimeInDays() { return status().RemainingTime / 86400; }
    int GetCurrentProgress() { return status().Progress; }
    std::string GetLogMessages() { return status().LogMessages; }
    std::string GetDownloadFileName() { return status().DownloadFileName; }
    bool GetDownloadCompletionsStatus() { return status().IsDownloadComplete; }
    bool GetCancellationStatus() { return status().IsDownloadCancelled; }
    bool GetDownloadFailureStatus() { return status().IsDownloadFailed; }
    bool GetpauseStatus() { return status().Paused; }

private:
    void progressed(const OnProgressChangedEvent& report);
    void completed(const OnDownloadCompletedEvent& report);

    world& home;
    std::chrono::steady_clock::time_point started;

    std::mutex lock;
    download_status now;
    std::string unlogged_warning, unlogged_error;
    std::vector<std::string> unlogged_lines;

    std::unique_ptr<DownloadClient> Client;
};

} // namespace vx
