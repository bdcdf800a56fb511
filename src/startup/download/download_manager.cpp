/*
 * Keeps one status, `now`, that the client's callbacks fill on the worker thread and status()
 * copies out for the reader. `lock` guards it together with the pending log lines, which the
 * worker only queues: they reach the log when status() is called, on the caller's thread. So the
 * log stays behind until someone asks for the status.
 */
#include "startup/download/download_manager.h"

#include "engine/log.h"
#include "engine/world.h"

namespace vx {

void DownloadManager::DownloadFileAsync(const std::string& URL, const std::filesystem::path& FileLocation,
                                        DownloadMode Mode, const std::string& FileName, bool DownloadAnyway) {
    // Two clients would write the same file at once.
    Client.reset();
    // The query is cut off first, as it may hold slashes of its own: "files/map.zip?from=a/b"
    // gives "map.zip". Without a slash, rfind() gives npos, and npos + 1 wraps to 0, which keeps
    // the whole text.
    const auto path = URL.substr(0, URL.find_first_of("?#"));
    const std::string last_part = path.substr(path.rfind('/') + 1);
    {
        // What was complete or failed stays so: a manager serves one download.
        const std::lock_guard held(lock);
        now.DownloadFileName = last_part;
        now.DownloadSpeed = now.DataDownloaded = now.FileSize = 0;
        now.IsDownloadCancelled = false;
    }

    Client = std::make_unique<DownloadClient>(home.service<http_client>(), URL,
                                              FileLocation / (FileName.empty() ? last_part : FileName), Mode,
                                              DownloadAnyway);
    // The callbacks hold `this`. `Client` is the manager's last member, so it is destroyed first
    // and its thread joined while the lock and the status still exist.
    Client->ProgressChangedEvent = [this](const auto& report) { progressed(report); };
    Client->DownloadCompletedEvent = [this](const auto& report) { completed(report); };
    Client->WarningEvent = [this](std::string line) {
        const std::lock_guard held(lock);
        unlogged_warning = std::move(line);
    };
    Client->debug = debug;
    Client->DebugEvent = [this](std::string line) {
        const std::lock_guard held(lock);
        unlogged_lines.push_back(std::move(line));
    };
    // Set before the worker starts, which reads it without the lock.
    started = std::chrono::steady_clock::now();
    Client->StartDownloadAsync();
}

download_status DownloadManager::status() {
    const std::lock_guard held(lock);
    for (const auto& line : std::exchange(unlogged_lines, {}))
        log_info(home, line);
    if (!unlogged_warning.empty())
        log_warning(home, std::exchange(unlogged_warning, {}));
    if (!unlogged_error.empty())
        log_error(home, std::exchange(unlogged_error, {}));
    auto shown = now;
    if (Client)
        shown.Paused = Client->Paused();
    return shown;
}

// The last byte does not make a download complete: the file has yet to be closed and checked.
void DownloadManager::progressed(const OnProgressChangedEvent& report) {
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    const std::lock_guard held(lock);
    // Once complete, the figures stay at the end of the download.
    if (now.IsDownloadComplete) {
        now.DownloadSpeed = now.RemainingTime = 0;
        now.DataDownloaded = now.FileSize;
        now.Progress = 100;
        return;
    }
    now.DataDownloaded = double(report.BytesReceived);
    now.FileSize = double(report.TotalBytesToReceive);
    now.Paused = report.Paused;
    now.Progress = report.Progress();
    // The average since the start, pauses included, and without the bytes of an earlier attempt:
    // 3000 bytes in 2 s is 1500 a second, so 6000 more take 4 s.
    now.DownloadSpeed = elapsed > 0 ? std::floor(double(report.TotalBytesThisSession) / elapsed) : 0;
    now.RemainingTime =
        now.DownloadSpeed > 0 ? std::max(now.FileSize - now.DataDownloaded, 0.0) / now.DownloadSpeed : 0;
    now.LogMessages = report.Paused ? "Download Paused" : "Downloading " + now.DownloadFileName;
}

void DownloadManager::completed(const OnDownloadCompletedEvent& report) {
    const std::lock_guard held(lock);
    if (!report.error.empty()) {
        now.IsDownloadFailed = true;
        now.LogMessages = report.error;
        // A stop was asked for, so it marks the download failed but stays out of the error log.
        if (report.error != DownloadClient::stop_error)
            unlogged_error = report.error;
    } else if (report.Cancelled) {
        now.IsDownloadCancelled = true;
        now.LogMessages = "Download was cancelled by user";
    } else {
        now.IsDownloadComplete = true;
        now.LogMessages = "Download Complete";
    }
}

} // namespace vx
