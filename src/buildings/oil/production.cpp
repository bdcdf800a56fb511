#include "buildings/oil/production.h"

#include "core/content/catalogue.h"
#include "core/objects/looks.h"
#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"

namespace vx {

void production::on_created() {
    const std::string key = myplctrl().items.faction(entry().item->faction)->code + "_production_";
    time_recive = settings().GetFloat(key + "time_recive", 0);
    nm_recive = int(settings().GetFloat(key + "nm_recive", 0));
    plus_recive = int(settings().GetFloat(key + "nmplus_recive", 0));
    // A peer's building is paid on this copy too, into what this copy counts that its owner can have; a
    // computer player's begins when that player says so.
    if (!client() || myplctrl().match.its_replay || !myplctrl().wallet_of(myuid().owner))
        run(recive(time_recive));
}

void production::start_recive_ai() {
    if (std::exchange(started_recive_ai, true))
        return;
    run(recive(0));
}

// The tick that pays does not count down, so payments come every period + 1 s.
routine production::recive(float first_wait) {
    double text_gone_at = 0;
    for (float tmp_time_recive = first_wait;;) {
        co_await wait(1s);
        if (disable_period)
            continue;
        if (tmp_time_recive > 0) {
            --tmp_time_recive;
            continue;
        }
        tmp_time_recive = time_recive;
        // A computer player's building always pays the bonus; it never buys the card.
        const int amount = nm_recive + (plus_active || started_recive_ai ? plus_recive : 0);
        myplctrl().pay(myuid().owner, amount);
        if (!client() && game_time() >= text_gone_at) {
            text_gone_at = game_time() + floating_text_time.count();
            ShowMessage(entry(), "+" + std::to_string(amount), rgb(0xffd84a));
        }
    }
}

std::vector<card_face> production::card_row() {
    auto row = card_building::card_row();
    for (auto& face : row)
        face.choosed = plus_active;
    return row;
}

void production::show_effect_hacked() {
    show_popup_above(entry(), "sparks", 7s, rgb(0xff5040));
}

void production::effect_antihack() {
    // The protected effect ends by itself.
    show_popup_above(entry(), "shield", 3s);
}

} // namespace vx
