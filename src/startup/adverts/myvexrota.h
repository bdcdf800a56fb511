// Works the second advert network, which fetches each advert when it is asked for.
#pragma once

#include "battleui/adverts.h"
#include "engine/handle.h"
#include "startup/adverts/advert_network.h"

namespace vx {

class world;
namespace ui {
class picture;
}

class myvexrota {
public:
    myvexrota(world& home, advert_network& network, adverts& audience)
        : home(home), network(network), audience(audience) {}

    void Requestreward();
    void Show_reward();
    void Request_interst_ad();
    // Shows the full-screen advert fetched last, while it is ready.
    void Show_interst_ad();
    // Fetches a banner and shows it in `imgbanner`, which is hidden when there is none to be had.
    void request_banner_ad();
    void Showbanner();
    // True when there is a place to show a banner: `imgbanner`, or a widget named "banner" on the screen.
    bool chkimgbanneravaible() const;

    handle<ui::picture> imgbanner;

private:
    void hide_banner();

    world& home;
    advert_network& network;
    adverts& audience;
    // The rewarded video fetched last, kept after it is shown; its id is empty before the first.
    advert _responseId_reward{advert_kind::rewarded, ""};
    bool ad_reward_ready = false;
    advert _responseId_vid_normal;
    bool ad_vid_normal_ready = false;
    std::optional<advert> _responseIdbanner;
};

} // namespace vx
