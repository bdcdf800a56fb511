/*
 * Turns a rank badge into polygons and paints them on a round plate. Small helpers make a mark as
 * a list of corners, then copy, scale and shift it into lines, clusters or a wreath;
 * badge_outlines picks the arrangement by shape and repeats the mark by the badge's count.
 * Everything is worked out in a unit circle, and draw scales it to the widget's area at the end.
 */
#include "battleui/rank_badge_view.h"

#include <cmath>

#include "engine/ui/draw_list.h"

namespace vx {
namespace {

using outline = std::vector<vec2>;
using outlines = std::vector<outline>;

// Clockwise from the top.
vec2 bearing(float degrees) {
    // As y grows downwards, 0 degrees gives (0, -1), the top, and 90 degrees gives (1, 0), the
    // right.
    return {std::sin(glm::radians(degrees)), -std::cos(glm::radians(degrees))};
}

// Works on its own copy, so one mark can be placed many times. Scaling comes before the shift, so
// `at` is not scaled.
outline placed(outline shape, vec2 at, float scale = 1) {
    for (vec2& corner : shape)
        corner = corner * scale + at;
    return shape;
}

// Alternates corners at radius 1 and at `waist`, starting with a tip at the top. Five points give
// ten corners, 36 degrees apart.
outline star(int points, float waist) {
    outline shape;
    for (int i = 0; i < points * 2; ++i)
        shape.push_back(bearing(180.f * float(i) / float(points)) * (i % 2 ? waist : 1));
    return shape;
}

// Counted from the middle of a line of `count`.
float centred(int index, int count) {
    // Three marks get -1, 0 and 1; two get -0.5 and 0.5.
    return float(index) - float(count - 1) / 2;
}

void add_line_of(outlines& to, const outline& mark, int count, vec2 step, vec2 center = {}) {
    for (int i = 0; i < count; ++i)
        to.push_back(placed(mark, center + step * centred(i, count)));
}

// Sets the marks in a ring about the origin, or a single larger one in the middle. A count of 0
// adds nothing.
void add_cluster_of(outlines& to, const outline& mark, int count, float radius) {
    if (count == 1)
        return to.push_back(placed(mark, {}, radius * 0.85f));
    // The first angle keeps the ring upright: two marks start at 90 degrees and stand side by
    // side, three start at the top, and four start at 45 degrees and form a square.
    const float share = count == 2 ? 0.52f : 0.46f, first = count == 3 ? 0 : 180.f / float(count);
    for (int i = 0; i < count; ++i)
        to.push_back(
            placed(mark, bearing(first + 360.f * float(i) / float(count)) * radius * 0.54f, radius * share));
}

void add_wreath(outlines& to) {
    // The second side mirrors the first. The angles are 45, 74, 103, 132 and 161, so each side has
    // five leaves and the top stays open.
    for (const float side : {-1.f, 1.f})
        for (float degrees = 45; degrees < 180; degrees += 29) {
            const vec2 at = bearing(degrees * side) * 0.8f, along = bearing((degrees - 65) * side);
            const vec2 across{-along.y, along.x};
            to.push_back({at + along * 0.24f, at + across * 0.1f, at - along * 0.2f, at - across * 0.1f});
        }
}

} // namespace

outlines badge_outlines(rank_badge badge) {
    const outline chevron{{-0.58f, 0.07f}, {0, -0.25f}, {0.58f, 0.07f},
                          {0.58f, 0.28f},  {0, -0.04f}, {-0.58f, 0.28f}};
    const outline rocker{{-0.58f, 0},   {-0.3f, 0.16f}, {0, 0.21f}, {0.3f, 0.16f},   {0.58f, 0},
                         {0.5f, 0.26f}, {0.28f, 0.37f}, {0, 0.41f}, {-0.28f, 0.37f}, {-0.5f, 0.26f}};
    const outline bar{{-0.12f, -0.58f}, {0.12f, -0.58f}, {0.12f, 0.58f}, {-0.12f, 0.58f}};
    const outline crown{{-0.55f, 0.2f}, {-0.7f, -0.5f}, {-0.3f, -0.2f}, {0, -0.75f},
                        {0.3f, -0.2f},  {0.7f, -0.5f},  {0.55f, 0.2f}};
    const outline five_points = star(5, 0.45f);

    outlines all;
    switch (badge.shape) {
    case rank_shape::chevron:
        add_line_of(all, chevron, badge.marks, {0, 0.31f});
        break;
    case rank_shape::rocker:
        add_line_of(all, chevron, badge.marks, {0, 0.29f}, {0, -0.16f});
        // 0.145 is half the chevrons' step of 0.29, so the rocker stays 0.3 below the lowest
        // chevron for each count. With three marks that chevron is at 0.13 and the rocker at 0.43.
        all.push_back(placed(rocker, {0, 0.145f * float(badge.marks - 1) + 0.14f}));
        break;
    case rank_shape::bar:
        add_line_of(all, bar, badge.marks, {0.36f, 0});
        break;
    case rank_shape::star:
        add_cluster_of(all, five_points, badge.marks, 0.95f);
        break;
    case rank_shape::sun:
        add_cluster_of(all, star(10, 0.62f), badge.marks, 0.95f);
        break;
    case rank_shape::wreath:
        add_wreath(all);
        add_cluster_of(all, five_points, badge.marks, 0.62f);
        break;
    case rank_shape::crown:
        all.push_back(crown);
        // The star is shrunk once before the line is laid, so the spacing of 0.37 is not scaled
        // with it.
        add_line_of(all, placed(five_points, {}, 0.19f), badge.marks, {0.37f, 0}, {0, 0.5f});
        break;
    }
    return all;
}

color badge_metal(rank_badge badge) {
    // Compares positions in rank_shape, so the order of its enumerators decides the metal; a shape
    // inserted there shifts these bounds.
    return badge.shape <= rank_shape::rocker ? rgb(0xe0a468)
           : badge.shape <= rank_shape::star ? rgb(0xdfe8f2)
                                             : rgb(0xffcf4d);
}

void rank_badge_view::draw(ui::draw_list& out) const {
    const ui::rect plate = area.square();
    // Half the side as corner radius makes the square plate a circle. The marks use 0.8 of it,
    // which leaves a margin inside the border.
    const float radius = plate.width() / 2;
    const color metal = badge_metal(shown);
    out.box(plate, {.fill = ui::theme::control,
                    .fill_bottom = ui::theme::backdrop,
                    .radius = radius,
                    .border = std::max(1.f, radius / 14),
                    .border_color = ui::theme::shaded(metal, 0.8f)});
    for (const outline& mark : badge_outlines(shown))
        out.polygon(placed(mark, plate.center(), radius * 0.8f), metal);
}

} // namespace vx
