#include "battleui/tutorial/learn_arrow.h"

#include "battleui/camera/cam_mngr.h"
#include "battleui/camera/minimap.h"
#include "battleui/ui_mngr.h"
#include "core/cards/card_holder.h"
#include "core/player/pl_controller.h"
#include "engine/easing.h"
#include "engine/graphics/camera.h"
#include "engine/ui/ui.h"

namespace vx {
namespace {

namespace theme = ui::theme;

// The share of the screen at which a place is brought: under the instruction and over the cards.
constexpr vec2 viewing_point{0.5f, 0.52f};
// The box that the arrow rings around a building, a unit or a place.
constexpr vec2 place_box{90, 90};

void draw_arrow(ui::draw_list& out, vec2 tip, vec2 back) {
    const vec2 side{-back.y, back.x};
    const auto outline = [&](float grown) {
        const auto at = [&](float along, float across) { return tip + back * along + side * across; };
        const float head = 28 + grown, tail = 58 + grown, wing = 22 + 2 * grown, shaft = 9 + grown;
        return std::vector{at(-1.6f * grown, 0), at(head, wing),   at(head, shaft), at(tail, shaft),
                           at(tail, -shaft),     at(head, -shaft), at(head, -wing)};
    };
    out.polygon(outline(3), theme::on_accent);
    out.polygon(outline(0), theme::accent);
}

void draw_drag(ui::draw_list& out, vec2 from, vec2 to, float time) {
    const int dots = int(glm::distance(from, to) / 22);
    for (int dot = 3; dot < dots - 1; ++dot)
        out.disc(glm::mix(from, to, float(dot) / float(dots)), 3.5f, theme::faded(theme::white, 0.85f));
    out.disc(to, 30, theme::faded(theme::accent, 0.25f));
    out.ring(to, 30, 4, theme::accent);

    const vec2 finger = glm::mix(from, to, ease::in_out(std::min(std::fmod(time, 2.f) / 1.5f, 1.f)));
    out.disc(finger, 17, theme::faded(theme::white, 0.4f));
    out.disc(finger, 10, theme::white);
}

} // namespace

learn_arrow::learn_arrow(ui_mngr& hud) : hud(hud) {
    named("learn_arrow").touchable = false;
}

void learn_arrow::attached() {
    each_frame([this] { shown_gesture = next_gesture(); });
}

void learn_arrow::point_at(learn_target to) {
    target = std::move(to);
    revealed = nullptr;
    shown_gesture.reset();
}

std::optional<learn_arrow::gesture> learn_arrow::next_gesture() {
    pl_controller& player = *hud.myplctrl;
    if (target.card_of) {
        const auto* selected = player.panel.source();
        if (!selected || selected->entry().item != target.card_of) {
            for (const auto* each : player.all_objs.all())
                if (each->item == target.card_of && each->uid.owner == player.match.mynetid && each->alive())
                    return lead_to(each->position() + axis::up);
            return std::nullopt;
        }
    }

    std::optional<vec2> drag_to;
    if (target.place) {
        const vec3 place =
            player.flag_of(player.match.room.players.at(target.place->slot).netid) + target.place->offset;
        if (target.place->on_minimap)
            drag_to = hud.MiniMap->point_of(place);
        else if (drag_to = in_sight(place); !drag_to || target.widget.empty())
            return lead_to(place);
    }
    if (const auto* control = find_control())
        return gesture{control->bounds(), drag_to};
    // The build bar's entries are behind this button while cards are open.
    if (const auto* builder_btn = canvas().find("build"); builder_btn && target.widget.starts_with("build_"))
        return gesture{builder_btn->bounds()};
    return std::nullopt;
}

ui::widget* learn_arrow::find_control() {
    auto* control = target.widget.empty() ? nullptr : canvas().find(target.widget);
    if (!control || !control->shown())
        return nullptr;
    // Once, so that the player can still scroll away from it.
    if (std::exchange(revealed, control) != control)
        for (auto* each = control->parent(); each; each = each->parent())
            if (auto* list = dynamic_cast<ui::scroll*>(each))
                list->reveal(*control);
    return control;
}

std::optional<vec2> learn_arrow::in_sight(vec3 place) const {
    const vec3 seen = hud.cam->cam().to_screen(place);
    if (seen.z <= 0 || !bounds().inset(50).contains(seen))
        return std::nullopt;
    // All of the ring, since a touch at its edge that lands on a card there would buy what the card offers.
    const ui::rect box = ui::rect::around(seen, place_box);
    for (const vec2 share : {vec2(0.5f), vec2(0, 0), vec2(1, 0), vec2(0, 1), vec2(1, 1)})
        if (const auto* cover = canvas().blocker_at(box.point(share)); cover && !cover->lets_taps_through)
            return std::nullopt;
    return vec2(seen);
}

learn_arrow::gesture learn_arrow::lead_to(vec3 place) const {
    if (const auto seen = in_sight(place))
        return {ui::rect::around(*seen, place_box)};
    // A touch on the minimap puts the camera over that place, and it looks ahead from there.
    const vec3 ahead = hud.cam->ground_at(bounds().point(viewing_point)) - flat(hud.cam->position());
    return {ui::rect::around(hud.MiniMap->point_of(place - ahead), vec2(18))};
}

void learn_arrow::draw(ui::draw_list& out) const {
    if (!shown_gesture)
        return;
    const ui::rect touch = shown_gesture->touch.inset(-3);
    const float time = float(real_time()), beat = 0.5f + 0.5f * std::sin(time * 6);
    out.box(touch, {.radius = 13, .border = 3 + beat, .border_color = theme::accent});
    if (shown_gesture->drag_to)
        return draw_drag(out, touch.center(), *shown_gesture->drag_to, time);

    // From above, or near the top of the screen from the side that has room. At the top right it comes from
    // the left, since the list of players hangs below the money. At the top left a button has others below
    // it, so the arrow comes from below and to the right of it; the minimap and a place on it, from below.
    const vec2 share = area.share_of(touch.center());
    const bool small = touch.size().y < 100 && !hud.MiniMap->bounds().contains(touch.center());
    const vec2 back = share.y > 0.5f   ? vec2(0, -1)
                      : share.x > 0.7f ? vec2(-1, 0)
                      : share.x > 0.3f ? vec2(1, 0)
                      : small          ? glm::normalize(vec2(1, 1))
                                       : vec2(0, 1);
    draw_arrow(out, touch.center() + back * (touch.size() / 2.f + 6.f + 12 * beat), back);
}

} // namespace vx
