/*
 * Routes each advert request by two stored switches, read afresh every time, and passes what the
 * first network cannot show on to the second.
 */
#include "startup/adverts/advert_broker.h"

#include "core/safe_calculator.h"
#include "engine/world.h"

namespace vx {

advert_broker::advert_broker(world& home, advert_network& first_network, advert_network& second_network)
    : store(home.service<safeCalculator>()),
      // A full-screen advert that the first network cannot show goes to the second, switched on or not.
      first(first_network, *this,
            [this](advert_kind kind) {
                // Runs only when called, since `second` is constructed after `first`; a rewarded
                // advert still obeys the second network's switch here.
                kind == advert_kind::rewarded ? ask_second(kind) : second.Request_interst_ad();
            }),
      second(home, second_network, *this) {
    // Done in the body, once `second` exists for the fallback to use.
    if (first_is_on())
        first.prepare();
}

void advert_broker::request_reward_video() {
    first_is_on() ? first.request_reward_video() : ask_second(advert_kind::rewarded);
}

void advert_broker::show_normalad() {
    first_is_on() ? first.request_interstitial() : ask_second(advert_kind::interstitial);
}

// A switch never stored reads as 0, so off; only exactly 1 is on.
bool advert_broker::first_is_on() const {
    return store.GetInt("pomlint_reward", 0) == 1;
}

// With the second network off, a rewarded request is answered with `no_video`, while a full-screen
// one is dropped silently.
void advert_broker::ask_second(advert_kind kind) {
    const bool is_on = store.GetInt("vexrota_reward", 0) == 1;
    if (kind == advert_kind::rewarded)
        is_on ? second.Requestreward() : on_message(advert_text::no_video);
    else if (is_on)
        second.Request_interst_ad();
}

} // namespace vx
