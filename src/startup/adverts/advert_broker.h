// Sends each wish for an advert to the first of the two networks that the settings switch on.
#pragma once

#include "startup/adverts/myvexrota.h"
#include "startup/adverts/pomlint_work.h"

namespace vx {

class safeCalculator;

class advert_broker final : public adverts {
public:
    advert_broker(world& home, advert_network& first_network, advert_network& second_network);

    void request_reward_video() override;
    void show_normalad() override;
    void show_reward_vid() override { second.Show_reward(); }

private:
    bool first_is_on() const;
    void ask_second(advert_kind kind);

    const safeCalculator& store;
    pomlint_work first;
    myvexrota second;
};

} // namespace vx
