/*
 * Adds roads, farms, beaches, patches and small growth to a ground sheet as coloured triangles.
 * The cover supplies the colours below and says where things may lie, and fixed heights keep the
 * layers apart. Nothing is transparent: where a mark fades, its colour is mixed with that of the
 * ground under it. Farms and undergrowth draw from the caller's random source, so adding or moving
 * a draw changes everything drawn after it.
 */
#include "core/map/scenery/ground_marks.h"

#include <algorithm>

#include "core/map/noise.h"
#include "engine/navigation/clearance_grid.h"

namespace vx {
namespace {

// A band along a curve. `edges` gives its left and right offsets at a point of the curve.
template <class Edges, class Tint>
void add_band(ground_sheet& sheet, const stroke& curve, float height, Edges&& edges, Tint&& tint) {
    for (std::size_t i = 0; i < curve.size(); ++i) {
        // The direction runs from the previous point to the next, which turns the band evenly at a
        // bend. At either end the point itself stands in for the missing neighbour.
        const vec2 along = curve[std::min(i + 1, curve.size() - 1)] - curve[i > 0 ? i - 1 : 0];
        const vec3 right = direction_of({along.y, 0, -along.x}), middle(curve[i].x, height, curve[i].y);
        const vec2 offsets = edges(curve[i]);
        const vec3 left_edge = middle + right * offsets[0], right_edge = middle + right * offsets[1];
        const auto first = sheet.add_point(left_edge, tint(xz(left_edge)));
        sheet.add_point(right_edge, tint(xz(right_edge)));
        // Each curve point adds its left edge and then its right, so the two before `first` are
        // the previous pair. This needs consecutive indices from `add_point`, with nothing else
        // added in between.
        if (i > 0) {
            sheet.join(first - 2, first - 1, first);
            sheet.join(first - 1, first, first + 1);
        }
    }
}

// Covers where `field` is positive: each cell of a grid is cut along the line where it passes 0.
template <class Field, class Tint>
void add_overlay(ground_sheet& sheet, map_bounds part, Field&& field, Tint&& tint) {
    constexpr float about = 1.5f;
    // Rounding up and then stretching the cells makes them fill the part exactly: a width of 20
    // gives 14 cells of 1.43.
    const glm::ivec2 cells(glm::ceil(part.size() / about));
    const int row = cells.x + 1;
    const auto point = [&](int i) { return part.low + part.size() * vec2(i % row, i / row) / vec2(cells); };
    const auto add = [&](vec2 at) {
        return sheet.add_point({at.x, ground_sheet::patch_height, at.y}, tint(at));
    };

    std::vector<float> values(row * (cells.y + 1));
    // Only corners with a positive value get a point. The others keep 0 here, which is never used
    // as an index, because each read below checks the value first.
    std::vector<std::uint32_t> inside(values.size()), outline;
    for (int i = 0; i < int(values.size()); ++i)
        if ((values[i] = field(point(i))) > 0)
            inside[i] = add(point(i));
    for (int z = 0; z < cells.y; ++z)
        for (int first = z * row; first < z * row + cells.x; ++first) {
            outline.clear();
            // Walks once round the cell, starting from its last corner so that the loop closes.
            // The outline collects the corners inside and the crossings in order.
            for (int from = first + 1; const int to : {first, first + row, first + row + 1, first + 1}) {
                // Values of 3 and -1 put the crossing 0.75 of the way along. The signs differ
                // here, so the divisor cannot be zero.
                if ((values[from] > 0) != (values[to] > 0))
                    outline.push_back(
                        add(glm::mix(point(from), point(to), values[from] / (values[from] - values[to]))));
                if (values[to] > 0)
                    outline.push_back(inside[to]);
                from = to;
            }
            // One corner inside gives a triangle, and two opposite ones give six points, filled as
            // a single piece. An empty outline adds nothing.
            for (std::size_t i = 2; i < outline.size(); ++i)
                sheet.join(outline[0], outline[i - 1], outline[i]);
        }
}

// The camera always looks along +z, so a blade that lies that way seems to stand, and yet stays under the
// paving of a building.
void add_tuft(ground_sheet& sheet, vec3 at, color ground, random_source& random) {
    const float size = random.range(0.85f, 1.5f);
    for (int blade = -2; blade <= 2; ++blade) {
        const vec3 root = at + vec3(0.07f * float(blade), 0, random.range(-0.1f, 0.1f)) * size;
        const vec3 half_width(0.07f * size, 0, 0);
        // The outer blades lean outwards, and all of them reach north far more than they rise,
        // which is only 0.08.
        const vec3 reach(0.11f * float(blade), 0, random.range(0.25f, 0.55f));
        const vec3 tip = root + reach * size + axis::up * 0.08f;
        sheet.add_blade(root - half_width, root + half_width, tip, shaded(ground, 0.72f),
                        shaded(ground, random.range(0.88f, 1.14f)));
    }
}

// A pyramid low enough to be paved over: a pebble or a flower.
void add_speck(ground_sheet& sheet, vec3 at, float size, color tint, random_source& random) {
    const quat turn = euler(0, random.range(0.f, 90.f), 0);
    const vec3 across = turn * axis::right * size,
               along = turn * axis::forward * size * random.range(0.6f, 1.f);
    const vec3 corners[] = {at + across, at + along, at - across, at - along};
    // The height stops at 0.11: a size of 0.14 gives 0.084, while 0.36 would give 0.216 and is cut
    // down.
    for (int i = 0; i < 4; ++i)
        sheet.add_facet(corners[i], corners[(i + 1) % 4], at + axis::up * std::min(size * 0.6f, 0.11f), tint);
}

} // namespace

void add_road(const land_cover& cover, const stroke& curve, ground_sheet& sheet) {
    const color earth = cover.land.mood.earth;
    // Every road fades out at its ends, unless another goes on from there.
    const auto is_loose = [&](vec2 end) {
        // Ends are compared exactly. That works for mirrored roads, since a flip only changes
        // signs, but a junction in the file must repeat the very same point. A road is known as
        // itself by both its ends.
        return std::ranges::none_of(cover.land.roads, [&](const stroke& other) {
            const bool itself = other.front() == curve.front() && other.back() == curve.back();
            return !itself && std::ranges::any_of(other, [&](vec2 point) { return point == end; });
        });
    };
    const bool loose_start = is_loose(curve.front()), loose_end = is_loose(curve.back());
    const auto worn = [&](float share, float brightness) {
        return [=, &cover, &curve](vec2 at) {
            // An end that joins another road counts as 100 away and so never fades. At a loose end
            // the earth is gone within 3 and at full strength from 14.
            const float to_end = std::min(loose_start ? glm::distance(at, vec2(curve.front())) : 100,
                                          loose_end ? glm::distance(at, vec2(curve.back())) : 100);
            // The road may cross the upper beach, where the ground to blend with is sand.
            const color under = cover.on_beach(at) > 0 ? cover.land.mood.sand : cover.color_at(at);
            return glm::mix(under, shaded(earth, brightness + 0.04f * noise(at, 6, 30)),
                            share * glm::smoothstep(3.f, 14.f, to_end));
        };
    };
    // The z of a curve point is the road's radius. With a radius of 1.5 the verge reaches 1.8 to
    // each side and the road 1.2, each edge shifted by up to 0.3 through a noise pattern of its
    // own.
    const auto ragged = [](float extra, int pattern) {
        return [=](vec3 at) {
            return vec2(-at.z - extra, at.z + extra) +
                   0.3f * vec2(noise(at, 2.5f, pattern), noise(at, 2.5f, pattern + 1));
        };
    };
    add_band(sheet, curve, ground_sheet::verge_height, ragged(0.3f, 31), worn(0.45f, 1));
    add_band(sheet, curve, ground_sheet::road_height, ragged(-0.3f, 33), worn(0.92f, 1.04f));
    for (const float side : {-0.95f, 0.95f}) {
        // Both ruts share the wander of pattern 37, so their middles stay 1.9 apart like the
        // wheels of one cart, while each has its own width, from 0.12 to 0.68.
        const auto rut = [=](vec3 at) {
            const float half_width = 0.2f + 0.14f * noise(at, 3, side > 0 ? 35 : 36);
            return side + 0.2f * noise(at, 9, 37) + vec2(-half_width, half_width);
        };
        add_band(sheet, curve, ground_sheet::rut_height, rut, worn(0.95f, 0.91f));
    }
}

void add_farm(const land_cover& cover, const landscape::farm& farm, random_source& random,
              ground_sheet& sheet) {
    const pose frame{on_ground(farm.center) + axis::up * ground_sheet::farm_height, euler(0, farm.yaw, 0)};
    const auto at = [&](float x, float y, float z) { return frame.point({x, y, z}); };
    const color crop = random.pick(cover.land.mood.crops);
    const vec2 half = farm.size / 2.f, rim = half + 0.6f;
    sheet.add_quad(at(-rim.x, 0, -rim.y), at(-rim.x, 0, rim.y), at(rim.x, 0, rim.y), at(rim.x, 0, -rim.y),
                   shaded(glm::mix(cover.land.mood.earth, crop, 0.4f), 0.84f));

    // Rows are about 1.2 apart and spread to fill the width: 13 gives 10 rows, 1.3 apart. A field
    // narrower than 1.2 gets none, and the loop with its division is skipped.
    const int rows = int(farm.size.x / 1.2f);
    for (int row = 0; row < rows; ++row) {
        const float x = farm.size.x * (float(row) + 0.5f) / float(rows) - half.x;
        const float south = random.range(0.f, 0.5f) - half.y, north = half.y - random.range(0.f, 0.5f);
        const color tint = shaded(crop, random.range(0.96f, 1.04f));
        // Two slopes lean together into a ridge 0.1 high, drawn in by 0.3 at both ends.
        for (const float side : {-0.45f, 0.45f})
            sheet.add_quad(at(x + side, 0.01f, south), at(x + side, 0.01f, north), at(x, 0.1f, north - 0.3f),
                           at(x, 0.1f, south + 0.3f), tint);
    }
}

void add_patches(const land_cover& cover, map_bounds part, ground_sheet& sheet) {
    const map_mood& mood = cover.land.mood;
    add_overlay(
        sheet, part, [&](vec2 at) { return cover.on_beach(at); }, [&](vec2) { return mood.sand; });
    add_overlay(
        sheet, part, [&](vec2 at) { return cover.on_patch(at); },
        [&](vec2 at) {
            // The edge begins at 0.55 of the full strength, so it stays visible: with an alpha of
            // 0.8 the mix is 0.44 there, and 0.8 once the field reaches 0.2.
            const float thickness = 0.55f + 0.45f * glm::smoothstep(0.f, 0.2f, cover.on_patch(at));
            return glm::mix(cover.color_at(at), mood.patches, mood.patches.a * thickness);
        });
}

void add_undergrowth(const land_cover& cover, map_bounds part, random_source& random, ground_sheet& sheet) {
    const map_mood& mood = cover.land.mood;
    constexpr float ground_for_each_try = 9;
    // A part of 30 by 30 gets 100 tries, many of which may place nothing.
    for (int tries = int(part.size().x * part.size().y / ground_for_each_try); tries > 0; --tries) {
        // x and z are drawn one after the other, not as arguments of one call, whose order C++
        // leaves open. The same seed then gives the same spots with every compiler.
        const float x = random.range(part.low.x, part.high.x), z = random.range(part.low.y, part.high.y);
        const vec2 at(x, z);
        if (cover.land.sea.at(at) < 2 || cover.land.hills.at(at) < 1.5f || cover.farms.at(at) < 0 ||
            cover.roads.at(at) < 0)
            continue;
        const float thicket = noise(at, 9, 40), stoniness = noise(at, 14, 41);
        // Pebbles come before the `is_open` test, so they may also lie where it refuses tufts and
        // flowers.
        if (random.chance(stoniness > 0.45f ? 0.16f : 0.015f)) {
            const color stone = glm::mix(mood.rock, mood.sand, random.range(0.f, 0.5f));
            for (int i = random.range(1, 4); i > 0; --i) {
                // Drawn ahead of the call for the same reason, since the size is random too.
                const vec3 place = on_ground(at) + random.in_unit_disc() * 0.8f;
                add_speck(sheet, place, random.range(0.14f, 0.36f), stone, random);
            }
        } else if (!cover.is_open(at, 1)) {
            continue;
        } else if (random.chance(mood.lushness * (thicket > 0.15f ? 0.75f : 0.1f))) {
            add_tuft(sheet, on_ground(at), glm::mix(cover.color_at(at), mood.ground_dark, 0.4f), random);
        } else if (thicket < -0.45f && random.chance(mood.lushness * 0.14f)) {
            const color petal = random.pick(mood.flowers);
            for (int i = random.range(3, 8); i > 0; --i)
                add_speck(sheet, on_ground(at) + random.in_unit_disc() * 1.1f + axis::up * 0.04f, 0.11f,
                          petal, random);
        }
    }
}

} // namespace vx
