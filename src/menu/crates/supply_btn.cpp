#include "menu/crates/supply_btn.h"

#include <fmt/format.h>

#include "core/art/model_library.h"
#include "engine/ui/ui.h"
#include "engine/world.h"
#include "menu/ui_menu.h"
#include "online/online_services.h"

namespace vx {

using namespace ui;

namespace {

using enum supply_row::kind;

constexpr const char* size_str[] = {"بسته‌ی کوچک", "بسته‌ی متوسط",
                                    "بسته‌ی بزرگ"};

} // namespace

std::string countdown_text(seconds left) {
    const auto whole = std::int64_t(std::ceil(std::max(left.count(), 0.f)));
    // The hours of the day only, as a time of day's clock shows them.
    return fmt::format("{:02}:{:02}:{:02}", whole / 3600 % 24, whole / 60 % 60, whole % 60);
}

supply_btn::supply_btn(ui_menu& menu, const supply_row& crate)
    : button("crate_" + std::to_string(crate.nm_box), "", [this] { tap(); }), menu(menu), crate(crate) {
    const int size_supply = std::clamp(crate.size, 0, 2);
    const model_ptr chest = menu.world().service<const model_library>().get("crate");
    size(208, 84).padding(8, 6).align_items(align::stretch);
    add<model_picture>(chest).skin(chest->skins[size_supply]).width(76).scale =
        0.8f + 0.1f * float(size_supply);

    auto& words = add<column>().grow().gap(0).justify(align::center);
    words.add<label>(size_str[size_supply], 17).bold().one_line();
    txt_timer =
        &words.add<label>("", 17).named("txt_timer").bold().one_line().visible(crate.state == opening);
    txt_discription = &words.add<label>("", 14).one_line().muted();
    txt_discription->text(crate.state == ready_to_start ? "آغاز دریافت"
                          : crate.state == waiting      ? "در انتظار"
                                                        : "در راه");
}

void supply_btn::attached() {
    if (crate.state == opening)
        run(start_timer());
}

// Shown at once, then a second less after every second; a pause of the game is made good by the rebuild
// that follows it.
routine supply_btn::start_timer() {
    seconds remaining = crate.time_left;
    txt_timer->text(countdown_text(remaining));
    while (remaining > 0s) {
        co_await wait_real(1s);
        remaining -= 1s;
        txt_timer->text(countdown_text(remaining));
    }
    txt_discription->text("آماده ی تخلیه");
    can_open = true;
}

void supply_btn::tap() {
    crate_service& crates = menu.online().crates;
    // A crate that waits is asked for too: the back end says when another one is on its way.
    if (crate.state != opening)
        crates.opening_supply(crate.nm_box);
    else if (!can_open)
        menu.show_alert_msg("هنوز بسته نرسیده");
    else
        crates.get_supply(crate.nm_box, crate.size);
}

} // namespace vx
