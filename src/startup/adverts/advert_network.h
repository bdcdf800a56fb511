// A source of adverts. It answers on the main thread, at once or later, and never once it has gone.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace vx {

enum class advert_kind { rewarded, interstitial, banner };

struct advert {
    advert_kind kind = advert_kind::interstitial;
    std::string id;
    // A banner's PNG or JPEG file, and what a tap on it does.
    std::string picture;
    std::function<void()> on_click;
    // The network's zone that a banner came from.
    std::string zone;
};

// What a request brought: an advert, or none and the network's reason.
struct advert_reply {
    std::optional<advert> loaded;
    std::string error;
};

struct advert_ending {
    bool rewarded = false;
    // Empty unless it could not be shown.
    std::string error;
};

class advert_network {
public:
    virtual ~advert_network() = default;

    // Answers with no advert, and why, when it has none to give.
    virtual void load(advert_kind kind, std::function<void(advert_reply)> done) = 0;
    virtual void show(const advert& loaded, std::function<void(advert_ending)> closed) = 0;
};

namespace advert_text {
inline constexpr char preparing[] = "آماده سازی پخش...";
inline constexpr char cancelled[] = "لغو پخش ویدیو";
inline constexpr char no_video[] = "ویدیو ای برای نمایش وجود ندارد";
inline constexpr char failed[] = "خطا در دریافت اطلاعات ";
} // namespace advert_text

} // namespace vx
