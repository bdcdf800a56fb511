/*
 * Sends the requests that start and open a supply crate, and turns the reply's fixed phrase into a
 * message for the player. A started crate reaches `pl` through a fresh download of the record,
 * whereas an opened one is cleared in `pl` here and its size handed to the listener. A phrase that
 * is not listed changes nothing and shows nothing.
 */
#include "online/record/crate_service.h"

#include "online/record/data_controller.h"

namespace vx {
namespace {

constexpr char no_user[] = "خطای دریافت اطلاعات کاربری";

} // namespace

void crate_service::opening_supply(int nm_box) {
    run(opening_supply_enum(nm_box));
}

routine crate_service::opening_supply_enum(int nm_box) {
    show(online_text::connecting);
    const auto request = host.own_operation(web_operation::start_crate, {{"nm_box", std::to_string(nm_box)}});
    const http_reply reply = co_await host.send(request);
    if (!reply.ok()) {
        show(online_text::no_access);
    } else if (reply.body == "box opening") {
        show("بروزرسانی غنائم تکمیل شد");
        data_mngr.refresh();
    } else if (reply.body == "you cant open box") {
        show("بسته ی فعال در حال دریافت است");
    } else if (reply.body == "user not found") {
        show(no_user);
    }
}

// The slot is checked before sending because the reply handler indexes `pl.crates` with `nm_box -
// 1`: box 1 is element 0. A tap while an earlier opening waits for its answer is dropped without a
// message.
void crate_service::get_supply(int nm_box, int size) {
    if (!data_mngr.user_data_recive)
        show(" بایستی صبر کنید اطلاعات ضروری دریافت شوند");
    else if (!geting_supply.running() && nm_box >= 1 && nm_box <= crate_slots)
        geting_supply.restart(get_supply_enum(nm_box, size));
}

routine crate_service::get_supply_enum(int nm_box, int size) {
    show(online_text::connecting);
    const auto request = host.own_operation(web_operation::open_crate, {{"nm_box", std::to_string(nm_box)}});
    const http_reply reply = co_await host.send(request);
    if (!reply.ok()) {
        show(online_text::no_access);
    } else if (reply.body == "box openened") {
        show("در حال بارگذاری...");
        // Emptied before the event, so the listener already finds the slot free.
        data_mngr.pl.crates[nm_box - 1] = {};
        on_crate_opened(size);
    } else if (reply.body == "you cant open box right now") {
        show("هنوز بسته نرسیده");
    } else if (reply.body == "user not found") {
        show(no_user);
    }
}

} // namespace vx
