// How a download stands at one moment, and the texts that tell the player.
#pragma once

#include <string>

namespace vx {

inline constexpr double kilobyte = 1024, megabyte = 1024 * kilobyte, gigabyte = 1024 * megabyte;

struct download_status {
    // In bytes and seconds. Each is 0 for as long as it is not known.
    double DataDownloaded = 0, FileSize = 0, DownloadSpeed = 0, RemainingTime = 0;
    int Progress = 0; // per cent
    bool IsDownloadComplete = false, IsDownloadFailed = false, Paused = false;

    std::string GetDownloadSpeedStringFormated() const;
    std::string GetRemainingTimeFormatedString() const;
};

} // namespace vx
