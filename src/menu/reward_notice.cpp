/*
 * Builds a popup with a stage of slowly turning rays above an item's name and its outcome. The
 * stage is left without a picture of the item: the caller adds one through picture() after making
 * the notice.
 */
#include "menu/reward_notice.h"

#include <numbers>

#include "engine/ui/ui.h"

namespace vx {

using namespace ui;

namespace {

void draw_rays(draw_list& out, const rect& area, float turn) {
    constexpr int rays = 12;
    constexpr float pitch = 2 * std::numbers::pi_v<float> / rays;
    const auto rim = [&](float angle) {
        return area.center() + vec2(std::cos(angle), std::sin(angle)) * area.height() / 2.f;
    };
    // Twelve rays stand 30 degrees apart and each fills the first 15, leaving equal gaps. On a
    // stage 250 high they reach 125 from the centre.
    for (int i = 0; i < rays; ++i)
        out.polygon({area.center(), rim(turn + i * pitch), rim(turn + (i + 0.5f) * pitch)},
                    theme::faded(theme::accent, 0.12f));
}

} // namespace

reward_notice::reward_notice(std::string_view item_name, std::string_view outcome)
    : dialog("reward", "پاداش", {}, 480) {
    stage = &body().add<stack>().height(250);
    stage->add<drawing>(
        [this](draw_list& out, const rect& in) { draw_rays(out, in, float(real_time()) * 0.3f); });
    body().add<label>(escape(item_name)).heading().centered();
    body().add<label>(escape(outcome)).tint(theme::accent).centered();
    add_button("ok", "باشه", [this] { destroy(); }).primary();
}

} // namespace vx
