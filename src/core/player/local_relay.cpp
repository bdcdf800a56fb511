/*
 * Hands each command straight to the world's player controller inside the sender's own call, so it
 * has been handled when that call returns. The two totals go to the other sink instead, and are
 * dropped when there is none.
 */
#include "core/player/local_relay.h"

#include "core/player/pl_controller.h"

namespace vx {

bool local_relay::sv_send_data_card(strct_card card) {
    pl_controller::of(in).set_data_card(std::move(card));
    // True means handed over, not accepted: the controller may still drop the card.
    return true;
}

bool local_relay::sv_set_builder_item(buiding_strc builddata) {
    pl_controller::of(in).spawn_build_item(builddata);
    return true;
}

void local_relay::sv_send_data_skin(const strct_data_skin& skin) {
    pl_controller::of(in).set_data_skin(skin);
}

void local_relay::sv_send_data_sticker(const strct_sticker& sticker) {
    pl_controller::of(in).set_data_sticker(sticker);
}

void local_relay::send_pointer(const strct_pointer& marker) {
    pl_controller::of(in).on_pointer(marker);
}

void local_relay::sv_send_money(strct_money report) {
    pl_controller::of(in).set_data_money(report);
}

void local_relay::sv_send_data_pl_oil(const std::string& owner, float total) {
    if (totals)
        totals->sv_send_data_pl_oil(owner, total);
}

void local_relay::sv_send_data_pl_zone(const std::string& owner, float total) {
    if (totals)
        totals->sv_send_data_pl_zone(owner, total);
}

} // namespace vx
