/*
 * Shows one sticker at a time in a bubble with its sender's name, and hides it when its time is
 * up. show_sticker replaces the contents and sets the time; a single timer routine counts it down.
 */
#include "battleui/signals/sticker_shower.h"

#include "battleui/signals/sticker_packs.h"
#include "engine/ui/ui.h"

namespace vx {
namespace {

namespace theme = ui::theme;

constexpr color paper = rgb(0x35506f);

} // namespace

sticker_shower::sticker_shower() {
    named("bubble").arrange_as(ui::flow::row).padding(8, 2).gap(6).margin({.right = 6}).visible(false);
    // The bubble lets touches through to what lies under it.
    fill(paper).touchable = false;
}

void sticker_shower::show_sticker(const strct_stickers_show& sticker, const std::string& sender) {
    clear();
    add<ui::drawing>(sticker.pic).size(68);
    auto& words = add<ui::column>().gap(0).max_width(130);
    words.add<ui::label>(ui::escape(sender), 14).muted().may_elide();
    words.add<ui::label>(sticker.text, 18).named("caption").bold().one_line().visible(!sticker.text.empty());
    start_timer();
}

// A sticker for a place that shows one only gives it the whole time again.
void sticker_shower::start_timer() {
    show();
    // Time left over means that the timer is still running, and it simply goes on with the renewed
    // time. Only at zero or below is a new one started.
    const float remembered = std::exchange(remain_time, period_time);
    if (!(remembered > 0))
        showing.restart(timer());
}

// Time is counted in whole seconds, so a period of 2.5 would last 3. The loop ends with no time
// left, which lets the next sticker start the timer again.
routine sticker_shower::timer() {
    while (remain_time > 0) {
        co_await wait(1s);
        remain_time -= 1;
    }
    hide();
}

void sticker_shower::draw(ui::draw_list& out) const {
    panel::draw(out);
    // The tail starts 2 inside the right edge, so that no gap shows, and its tip reaches 10 beyond
    // the bubble's area.
    const vec2 root{area.max.x - 2, area.center().y};
    out.polygon({root + vec2(0, -9), root + vec2(12, 0), root + vec2(0, 9)}, paper);
}

} // namespace vx
