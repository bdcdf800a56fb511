#include "startup/adverts/pomlint_work.h"

namespace vx {

void pomlint_work::prepare() {
    load(advert_kind::rewarded);
    load(advert_kind::interstitial);
}

void pomlint_work::request(advert_kind kind) {
    auto& place = placements[int(kind)];
    if (place.showing)
        return;
    place.wanted = true;
    place.loaded ? show(kind) : load(kind);
}

void pomlint_work::load(advert_kind kind) {
    auto& place = placements[int(kind)];
    if (std::exchange(place.loading, true))
        return;
    network.load(kind, [this, kind, &place](std::optional<advert> result) {
        place.loading = false;
        place.loaded = std::move(result);
        if (place.loaded && place.wanted)
            show(kind);
        else if (std::exchange(place.wanted, false))
            fall_back(kind);
    });
}

void pomlint_work::show(advert_kind kind) {
    auto& place = placements[int(kind)];
    // The wish is met, so the advert that is loaded next must wait for a new one.
    place.wanted = false;
    place.showing = true;
    if (kind == advert_kind::rewarded)
        audience.on_message(advert_text::preparing);

    network.show(*std::exchange(place.loaded, std::nullopt), [this, kind, &place](advert_ending ending) {
        place.showing = false;
        load(kind);
        if (!ending.error.empty())
            fall_back(kind);
        else if (kind == advert_kind::rewarded)
            ending.rewarded ? audience.on_reward() : audience.on_message(advert_text::cancelled);
    });
}

} // namespace vx
