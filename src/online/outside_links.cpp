/*
 * Opens web pages outside the game. A link from the settings store comes first, and the server's
 * own pages stand in when none is stored.
 */
#include "online/outside_links.h"

#include "core/safe_calculator.h"
#include "engine/device/link_opener.h"
#include "engine/world.h"
#include "protocol/server_address.h"
#include "protocol/web_api.h"

namespace vx {

bool open_link(world& in, outside_link which) {
    // Indexed by `outside_link`, so the order here must match that enum.
    constexpr std::array keys{"link_messenger",   "link_social",       "link_web",   "link_contact",
                              "link_first_store", "link_second_store", "link_rating"};
    auto url = in.service<safeCalculator>().GetString(keys[int(which)], "");
    // Only the web link falls back to the site's root; every other kind falls back to the contact
    // page.
    if (const auto* host = in.find_service<server_address>(); host && url.empty())
        url = host->web + (which == outside_link::web ? "/" : web_script::contact_page);
    return in.service<link_opener>().open(url);
}

bool go_to_web(world& in) {
    const auto* host = in.find_service<server_address>();
    return host && in.service<link_opener>().open(host->web + web_script::contact_page);
}

bool nazar(world& in) {
    auto& store = in.service<safeCalculator>();
    // Counted before the link is opened, so a failed opening counts too.
    store.set_chksum("nazar", store.GetInt("nazar", 0) + 1);
    return open_link(in, outside_link::rating);
}

} // namespace vx
