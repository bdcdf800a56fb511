#include "engine/device/link_opener.h"

#include <algorithm>

namespace vx {

bool link_opener::open(const std::string& url) {
    const bool web = url.starts_with("http://") || url.starts_with("https://");
    const bool plain =
        std::ranges::none_of(url, [](unsigned char byte) { return byte <= ' ' || byte == 127; });
    return web && plain && launch(url);
}

} // namespace vx
