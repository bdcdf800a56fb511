#include "startup/adverts/pomlint_work.h"

namespace vx {

void pomlint_work::prepare() {
    load(advert_kind::rewarded);
    load(advert_kind::interstitial);
}

// While its advert shows, none is loaded: the wish only stands, for the closing or the error to end.
void pomlint_work::request(advert_kind kind) {
    auto& place = placements[int(kind)];
    place.wanted = true;
    if (place.loaded)
        show(kind);
    else if (!place.showing)
        load(kind);
}

void pomlint_work::load(advert_kind kind) {
    auto& place = placements[int(kind)];
    if (std::exchange(place.loading, true))
        return;
    network.load(kind, [this, kind, &place](advert_reply reply) {
        place.loading = false;
        place.loaded = std::move(reply.loaded);
        // A wish met by an advert that has just loaded is over, whatever becomes of the showing.
        if (place.loaded && std::exchange(place.wanted, false))
            show(kind);
        else if (std::exchange(place.wanted, false))
            fall_back(kind);
    });
}

// A wish met by an advert that was there already stays until the advert closes or fails.
void pomlint_work::show(advert_kind kind) {
    auto& place = placements[int(kind)];
    place.showing = true;
    if (kind == advert_kind::rewarded)
        audience.on_message(advert_text::preparing);

    network.show(*std::exchange(place.loaded, std::nullopt), [this, kind, &place](advert_ending ending) {
        place.showing = false;
        const bool wanted = std::exchange(place.wanted, false);
        // The next advert is loaded at once, and with the wish cleared it waits for a new one.
        load(kind);
        if (!ending.error.empty()) {
            if (wanted)
                fall_back(kind);
        } else if (kind == advert_kind::rewarded) {
            ending.rewarded ? audience.on_reward() : audience.on_message(advert_text::cancelled);
        }
    });
}

} // namespace vx
