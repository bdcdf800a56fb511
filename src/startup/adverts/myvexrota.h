// Works the second advert network, which fetches each advert when it is asked for.
#pragma once

#include "battleui/adverts.h"
#include "startup/adverts/advert_network.h"

namespace vx {

class myvexrota {
public:
    myvexrota(advert_network& network, adverts& audience) : network(network), audience(audience) {}

    void Requestreward();
    void Show_reward();
    void Request_interst_ad();

private:
    advert_network& network;
    adverts& audience;
    std::optional<advert> ready_reward;
};

} // namespace vx
