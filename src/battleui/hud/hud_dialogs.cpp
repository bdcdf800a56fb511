/*
 * Builds the windows for leaving, selling and the oil hint on top of the widget that the caller
 * passes. The two questions share `add_answers`, which runs the given action only on a yes. The
 * match keeps running while a window is open, so what a button needs later is held in a form that
 * outlasts the call that opened it.
 */
#include "battleui/hud/hud_dialogs.h"

#include "core/cards/card_holder.h"
#include "core/content/catalogue.h"
#include "core/player/pl_controller.h"
#include "core/safe_calculator.h"
#include "engine/graphics/model_view.h"
#include "engine/ui/ui.h"

namespace vx {
namespace {

void add_answers(ui::dialog& window, std::string_view yes, ui::action confirmed) {
    window
        .add_button("yes", yes,
                    [&window, confirmed] {
                        window.destroy();
                        confirmed();
                    })
        .danger();
    window.add_button("no", "انصراف", [&window] { window.destroy(); });
}

struct hint_line {
    const char *symbol, *text;
};

// By oil mode, from 1.
const std::vector<hint_line> panel_hints[] = {
    {{"anchor", "در ساحل پایگاه دریایی بسازید و نفتکش تولید کنید."},
     {"oil",
      "نفتکش‌ها از سکوی نفتی بار می‌زنند و به پایگاه برمی‌گردند."},
     {"trophy", "تیمی که زودتر سهم نفت خود را کامل کند پیروز است."}},
    {{"ship", "سکوهای نفتی را با ناوگان دریایی تصرف کنید."},
     {"tank",
      "مناطق پرچم‌دار را با نیروی زمینی بگیرید و نگه دارید."},
     {"trophy", "تیمی که زودتر سهم نفت خود را کامل کند پیروز است."}},
};

} // namespace

// Replays, custom matches and the tutorial get a plain question; in other matches the text warns
// that leaving counts as a defeat. Only the wording differs: `leave` runs in the same way for
// both.
ui::widget& ask_to_leave(ui::widget& over, const match_state& match, ui::action leave) {
    const bool practice =
        match.its_replay || match.selectedmode == gamemode::custome || match.selectedmode == gamemode::learn;
    auto& window = over.add<ui::dialog>("panel_pause", "خروج از نبرد", nullptr, 520);
    window.body()
        .add<ui::label>(
            practice
                ? "آیا میخواهید از بازی خارج شوید؟"
                : "خروج پیش از پایان نبرد، شکست به حساب می‌آید. خارج می‌شوید؟")
        .centered()
        .padding(0, 12);
    add_answers(window, "خروج", std::move(leave));
    return window;
}

// The sale that the player confirmed: the stored building, if it still stands, passes the sale card through
// its own card path. The panel has closed by then, with or without a building.
void use_last_card(card_holder* selected_item, const strct_card& card_selected) {
    // Null when the building was lost while the question stood open; the sale then lapses.
    if (selected_item)
        selected_item->serverdata(card_selected);
}

void show_sell_panel(ui::widget& over, card_holder& selected_item, const strct_card& card_selected) {
    const strct_obj_base& sold = selected_item.entry();
    auto& window = over.add<ui::dialog>("panel_sell_item", "فروش", nullptr, 520);
    auto& line = window.body().add<ui::row>().gap(16);
    if (sold.view)
        line.add<ui::model_picture>(sold.view->shared_model()).trim(sold.view->trim).size(130, 100);
    auto& words = line.add<ui::column>().gap(2).grow();
    if (sold.item)
        words.add<ui::label>(sold.item->name).heading();
    words.add<ui::label>("به نصف قیمت فروخته شود؟").muted();

    // The building may be destroyed before the player answers, so the window keeps a handle, not a
    // reference. The card is copied, because the caller's own may be gone by then.
    add_answers(window, "فروش", [seller = handle(selected_item), card_selected] {
        use_last_card(seller.get(), card_selected);
    });
}

void show_hint(ui::widget& over, pl_controller& player) {
    safeCalculator& settings = player.settings;
    // Only the modes themselves have a hint: 1.5 is no mode.
    const float oil_mode = settings.GetFloat("sv_is_oil_mode", 0);
    // The comparison is exact: 1 and 2 choose a hint, while 1.5 gives 0 and so no window. Each
    // mode has its own key, so hiding the hint of mode 1 in `show_hint1` leaves that of mode 2 in
    // place.
    const int nm = oil_mode == 1 ? 1 : oil_mode == 2 ? 2 : 0;
    const std::string key = "show_hint" + std::to_string(nm);
    if (player.match.room.battle_mode != map_kind::classic || nm == 0 || settings.GetInt(key, 0) == 1)
        return;

    auto& window = over.add<ui::dialog>("panel_hint", "نبرد بر سر نفت", nullptr, 640);
    // `nm` is 1 or 2 here, as 0 has returned above; without that check the index would be -1.
    for (const auto& [symbol, text] : panel_hints[nm - 1]) {
        auto& line = window.body().add<ui::panel>(ui::surface::card).arrange_as(ui::flow::row).gap(14);
        line.add<ui::icon>(symbol, 34, ui::theme::accent);
        line.add<ui::label>(text).grow();
    }
    auto& never_again = window.body().add<ui::toggle>("toggle_hint", "دیگر نشان نده");
    // `key` is a local string and must be copied. The other captures refer to the window, its
    // toggle and the settings, which are not locals of this function.
    window
        .add_button("close_hint", "متوجه شدم",
                    [&, key] {
                        // The toggle belongs to the window, so its value is read before the window
                        // is destroyed.
                        if (never_again.value())
                            settings.set_chksum(key, 1, true);
                        window.destroy();
                    })
        .primary();
}

} // namespace vx
