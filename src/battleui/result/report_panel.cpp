/*
 * Collects a complaint about other players and sends it. The controls write straight into the
 * report member as they change, while the chosen players are kept apart in `slots` and copied into
 * the report only on sending. Closing hides the dialog instead of destroying it, so its entries
 * stay.
 */
#include "battleui/result/report_panel.h"

#include "battleui/result/slot_result_match_end.h"
#include "core/match_state.h"
#include "engine/ui/ui.h"
#include "engine/world.h"
#include "online/online_services.h"

namespace vx {

report_panel::report_panel(vx::world& in, const match_state& match)
    : dialog(
          "panel_report", "گزارش بازیکن", [this] { hide(); }, 680) {
    hide();
    report.roomid = match.room.room_id;
    body().add<ui::label>("بازیکن متخلف را انتخاب کنید", ui::theme::caption).muted();
    for (int slot = 0; slot < int(match.room.players.size()); ++slot)
        if (slot != match.myindex && !match.room.players[slot].username.empty())
            add_slot(in, match, slot);

    auto& reasons = body().add<ui::grid>(2).gap(4);
    const auto add_reason = [&](const char* name, const char* caption, bool& given) {
        // `given` refers to a field of the report member, so the callback can still write through
        // it after add_reason has returned.
        reasons.add<ui::toggle>(name, caption, false, [&given](bool on) { given = on; }).margin({0, 8, 0, 8});
    };
    add_reason("toggle_fohsh", "توهین و ناسزا", report.fosh);
    add_reason("toggle_underage", "سن کم", report.underage);
    add_reason("toggle_cheat", "تقلب", report.cheat);
    add_reason("toggle_other", "دلیل دیگر", report.other);

    body().add<ui::text_input>("report_details", "توضیحات").max_length(300).on_change =
        [this](const std::string& text) { report.detailes = text; };
    btn_send_report = &add_button("send_report", "ارسال گزارش", [this] { run(send_report()); }).primary();
}

void report_panel::add_slot(vx::world& in, const match_state& match, int slot) {
    const player_model& player = match.room.players[slot];
    auto& entry = body().add<ui::button>("report_" + std::to_string(slot)).padding(12, 0).height(54);
    // The mark shows exactly while the player is chosen; its place is kept.
    auto& img_selected = entry.add<ui::icon>("check", 24, ui::theme::accent);
    img_selected.alpha = 0;
    add_player_identity(entry, in, player);
    // The callback keeps an index, not a reference, because later push_backs may move the elements
    // of `slots`.
    const std::size_t index = slots.size();
    slots.push_back({player.username, false});
    entry.on_tap = [this, &img_selected, index] {
        // Flips the choice and keeps the new state, so a second tap takes the player out again.
        const bool selected = slots[index].selected = !slots[index].selected;
        img_selected.alpha = selected ? 1 : 0;
    };
}

// The chosen players go in the order of their slots, whatever order they were tapped in.
routine report_panel::send_report() {
    // Disabled while the request is under way, so that a second tap can't start another one.
    btn_send_report->text("در حال ارسال...").enabled(false);
    // The report lives on between sends; without this a second send would list the earlier players
    // again.
    report.players.clear();
    for (const auto& each : slots)
        if (each.selected)
            report.players.push_back(each.account);
    auto& support = world().service<online_services>().support;
    const std::string answer = co_await support.act_report(report);
    // The service's answer becomes the button's caption, and the button works again for another
    // send.
    btn_send_report->text(ui::escape(answer)).enabled(true);
}

} // namespace vx
