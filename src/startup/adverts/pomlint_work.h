// Works the first advert network, which keeps one advert of each kind loaded ahead. A wish is met as soon
// as its advert is there.
#pragma once

#include <array>

#include "battleui/adverts.h"
#include "startup/adverts/advert_network.h"

namespace vx {

class pomlint_work {
public:
    // `fall_back` is told of a wish that this network cannot meet.
    pomlint_work(advert_network& network, adverts& audience, std::function<void(advert_kind)> fall_back)
        : network(network), audience(audience), fall_back(std::move(fall_back)) {}

    void prepare();
    void request_reward_video() { request(advert_kind::rewarded); }
    void request_interstitial() { request(advert_kind::interstitial); }

private:
    struct placement {
        std::optional<advert> loaded;
        bool wanted = false, loading = false, showing = false;
    };

    void request(advert_kind kind);
    void load(advert_kind kind);
    void show(advert_kind kind);

    advert_network& network;
    adverts& audience;
    std::function<void(advert_kind)> fall_back;
    std::array<placement, 2> placements;
};

} // namespace vx
