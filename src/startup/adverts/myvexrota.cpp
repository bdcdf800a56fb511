#include "startup/adverts/myvexrota.h"

namespace vx {

void myvexrota::Requestreward() {
    network.load(advert_kind::rewarded, [this](std::optional<advert> result) {
        ready_reward = std::move(result);
        Show_reward();
    });
}

void myvexrota::Show_reward() {
    if (!ready_reward)
        return audience.on_message(advert_text::no_video);
    audience.on_message(advert_text::preparing);
    network.show(*std::exchange(ready_reward, std::nullopt), [this](advert_ending ending) {
        if (!ending.error.empty())
            audience.on_message(advert_text::failed + ending.error);
        else if (ending.rewarded)
            audience.on_reward();
        else
            audience.on_message(advert_text::cancelled);
    });
}

void myvexrota::Request_interst_ad() {
    network.load(advert_kind::interstitial, [this](std::optional<advert> result) {
        if (result)
            network.show(*result, [](advert_ending) {});
    });
}

} // namespace vx
