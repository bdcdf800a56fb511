/*
 * Writes a download's speed, remaining time and sizes as text, choosing units by how large each
 * figure is.
 */
#include "startup/download/download_status.h"

#include <cmath>

#include <fmt/core.h>

namespace vx {
namespace {

// Whole units of the largest unit that the amount exceeds.
std::string amount_text(double bytes) {
    // The largest unit comes first, as the first match wins. The limit is strict: exactly one
    // megabyte is still written in KB.
    for (const auto& [unit, name] : {std::pair(gigabyte, "GB"), {megabyte, "MB"}, {kilobyte, "KB"}})
        if (bytes > unit)
            return fmt::format("{}{}", std::llround(bytes / unit), name);
    return fmt::format("{}B", std::llround(bytes));
}

} // namespace

std::string download_status::GetDownloadSpeedStringFormated() const {
    if (DownloadSpeed > megabyte)
        return fmt::format("{:.1f} مگا بایت بر ثانیه ", DownloadSpeed / megabyte);
    if (DownloadSpeed > kilobyte)
        return fmt::format("{:.1f} کیلو بایت بر ثانیه ", DownloadSpeed / kilobyte);
    return fmt::format("{:.1f} بایت بر ثانیه", DownloadSpeed);
}

std::string download_status::GetRemainingTimeFormatedString(RemainingTimeFormat format) const {
    // By the largest unit, then by format. The fields are days, hours, minutes and seconds.
    constexpr const char* patterns[][3] = {
        {"{0} روز {1} ساعت {2} دقیقه {3} ثانیه ", "{0}:{1:02} Days Left", "{0} Days Left"},
        {"{1} ساعت {2} دقیقه {3} ثانیه ", "{1}:{2:02} hours Left", "{1}Hours Left"},
        {"{2} دقیقه {3} ثانیه ", "{2}:{3:02} minutes Left", "{2}Minutes Left"},
        {"{3} ثانیه ", "{3}Seconds Left", "{3}Seconds Left"},
    };
    const int chosen = int(format);
    // Anything else would index outside the three columns of the table.
    if (chosen < 0 || chosen > 2)
        return "";
    const int form = RemainingTime > 86400 ? 0 : RemainingTime > 3600 ? 1 : RemainingTime > 60 ? 2 : 3;
    // 3725 s has the hours form and splits into 1 hour, 2 minutes and 5 seconds, so the second
    // format gives "1:02 hours Left".
    const auto whole = static_cast<long long>(RemainingTime);
    return fmt::format(fmt::runtime(patterns[form][chosen]), whole / 86400, whole / 3600 % 24,
                       whole / 60 % 60, whole % 60);
}

std::string download_status::GetFormatedDownloadProgress() const {
    // Each side picks its own unit, and a size the server did not give is 0 and reads "0B".
    return amount_text(DataDownloaded) + '/' + amount_text(FileSize);
}

} // namespace vx
