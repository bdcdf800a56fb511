// Works the second advert network, which fetches each advert when it is asked for.
#pragma once

#include "battleui/adverts.h"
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
    // The widget is hidden when there is no banner to be had.
    void request_banner_ad(ui::picture& imgbanner);

private:
    world& home;
    advert_network& network;
    adverts& audience;
    std::optional<advert> ready_reward;
};

} // namespace vx
