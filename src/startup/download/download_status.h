// How a download stands at one moment, and the texts that tell the player.
#pragma once

#include <string>

namespace vx {

inline constexpr double kilobyte = 1024, megabyte = 1024 * kilobyte, gigabyte = 1024 * megabyte;

// The Persian words, then two shorter English forms.
enum class RemainingTimeFormat { Format1, Format2, Format3 };

struct download_status {
    // In bytes and seconds. Each is 0 for as long as it is not known.
    double DataDownloaded = 0, FileSize = 0, DownloadSpeed = 0, RemainingTime = 0;
    int Progress = 0; // per cent
    bool IsDownloadComplete = false, IsDownloadCancelled = false, IsDownloadFailed = false, Paused = false;
    // The last thing that happened, in English: "Downloading main.obb", "Download Paused", an error.
    std::string LogMessages;
    std::string DownloadFileName;

    std::string GetDownloadSpeedStringFormated() const;
    std::string
    GetRemainingTimeFormatedString(RemainingTimeFormat format = RemainingTimeFormat::Format1) const;
    // "5MB/300MB"
    std::string GetFormatedDownloadProgress() const;
};

} // namespace vx
