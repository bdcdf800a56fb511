#include "startup/download/download_status.h"

#include <fmt/core.h>

namespace vx {

std::string download_status::GetDownloadSpeedStringFormated() const {
    if (DownloadSpeed > megabyte)
        return fmt::format("{:.1f} مگا بایت بر ثانیه ", DownloadSpeed / megabyte);
    if (DownloadSpeed > kilobyte)
        return fmt::format("{:.1f} کیلو بایت بر ثانیه ", DownloadSpeed / kilobyte);
    return fmt::format("{:.1f} بایت بر ثانیه", DownloadSpeed);
}

std::string download_status::GetRemainingTimeFormatedString() const {
    // From the largest unit. The fields are days, hours, minutes and seconds.
    constexpr const char* patterns[] = {
        "{0} روز {1} ساعت {2} دقیقه {3} ثانیه ",
        "{1} ساعت {2} دقیقه {3} ثانیه ",
        "{2} دقیقه {3} ثانیه ",
        "{3} ثانیه ",
    };
    const int form = RemainingTime > 86400 ? 0 : RemainingTime > 3600 ? 1 : RemainingTime > 60 ? 2 : 3;
    const auto whole = static_cast<long long>(RemainingTime);
    return fmt::format(fmt::runtime(patterns[form]), whole / 86400, whole / 3600 % 24, whole / 60 % 60,
                       whole % 60);
}

} // namespace vx
