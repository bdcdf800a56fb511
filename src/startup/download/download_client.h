// Fetches one file on a thread of its own, and can take up where an earlier attempt ended.
#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/device/http_client.h"

namespace vx {

enum class DownloadMode { Resumable, NonResumable };

struct OnProgressChangedEvent {
    // In the file so far, the resumed part included.
    std::int64_t BytesReceived = 0;
    // 0 when the server does not say.
    std::int64_t TotalBytesToReceive = 0;
    std::int64_t TotalBytesThisSession = 0;
    bool Paused = false;

    int Progress() const;
};

struct OnDownloadCompletedEvent {
    // Empty unless it failed.
    std::string error;
    bool Cancelled = false;
};

class DownloadClient final : private http_sink {
public:
    static constexpr std::string_view stop_error = "The download was stopped";

    // Without `DownloadAnyway`, a resumable download takes any file that is already there as complete.
    DownloadClient(http_client& http, std::string url, std::filesystem::path DownloadLocation,
                   DownloadMode mode, bool DownloadAnyway);
    // Each chunk goes through `Buffer`, so its size sets how often progress is reported. An empty one
    // gives way to the usual size.
    DownloadClient(http_client& http, std::string url, std::filesystem::path DownloadLocation,
                   DownloadMode mode, std::vector<char> Buffer, bool DownloadAnyway);
    ~DownloadClient() { CancelDownloadImmediately(); }

    // Set these before the start; they are called on the AsyncThread thread. By the time of the completion,
    // the file is closed.
    std::function<void(const OnProgressChangedEvent&)> ProgressChangedEvent;
    std::function<void(const OnDownloadCompletedEvent&)> DownloadCompletedEvent;
    std::function<void(std::string)> WarningEvent;
    // With `debug`, the lines that follow the AsyncThread's decisions, through `DebugEvent`.
    bool debug = false;
    std::function<void(std::string)> DebugEvent;

    // Once bytes have been written, a client runs no more unless that run failed; it never runs twice at
    // once.
    void StartDownloadAsync();
    // The transfer ends before its next chunk, with a _Cancelled completion; the bytes written so far stay.
    void CancelAsync() { _Cancelled = true; }
    // The completion then carries `stop_error`.
    void CancelDownloadImmediately() { stopped = true; }
    void SwitchPause() { paused = !paused; }
    // The switch as it stands; the AsyncThread heeds it before its next chunk.
    bool Paused() const { return paused; }

private:
    // What the first answer shows must be done.
    enum class plan { undecided, nothing, resume, write };

    std::string transfer();
    bool begin(const http_reply& head) override;
    bool write(std::string_view bytes) override;
    bool wanted() override;
    bool open_file(const http_reply& head, bool append);
    void log_debug(const std::string& line);
    void report(bool pausing);

    http_client& http;
    const std::string _url;
    const std::filesystem::path _downloadLocation;
    const DownloadMode _mode;
    const bool _DownloadAnyway;
    std::vector<char> _Buffer;
    std::atomic<bool> _Cancelled = false, stopped = false, paused = false;
    // Set by the first chunk written, cleared by a failure.
    std::atomic<bool> _isbusy = false;
    std::atomic<bool> running = false;

    // The AsyncThread's own.
    plan next = plan::undecided;
    std::ofstream file;
    std::int64_t BytesDownloaded = 0, TotalBytesToDownload = -1, TotalBytesThisSession = 0;
    std::chrono::steady_clock::time_point last_heard;
    std::string problem;

    std::jthread AsyncThread;
};

} // namespace vx
