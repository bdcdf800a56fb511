/*
 * Builds the faceted plants and stones of a mood by driving a mesh builder, whose pen carries the
 * current tint and placement. Each shape starts from a fresh builder and ends as a shared model.
 * One random source runs through all of them, so the order in which they are made decides which
 * numbers each one gets.
 */
#include "core/map/scenery/prop_models.h"

#include "core/map/scenery/ground_sheet.h"
#include "engine/graphics/mesh_builder.h"
#include "engine/random.h"

namespace vx {
namespace {

constexpr color bark = rgb(0x6e5238), palm_bark = rgb(0x94744c);

mesh_builder faceted() {
    mesh_builder shape;
    shape.pen.faceted = true;
    return shape;
}

model_ptr share(mesh_builder& shape, const char* id) {
    return std::make_shared<model>(shape.finish(id));
}

// An uneven ball of few faces.
void add_lump(mesh_builder& shape, vec3 center, vec3 radii, color tint, random_source& random) {
    constexpr int sides = 6;
    std::vector<mesh_builder::ring> rings;
    // One side spans 60 degrees, so this range covers every distinct turn of the first ring.
    float turn = random.range(0.f, 60.f);
    // Each pair is a ring's width and height as a share of the radii, from bottom to top. With a
    // centre at 3 and an upright radius of 1.35, the rings run from about 1.92 to 4.28 before the
    // random shifts.
    for (const vec2 level : {vec2(0.6f, -0.8f), vec2(1, -0.2f), vec2(0.88f, 0.5f), vec2(0.4f, 0.95f)}) {
        auto& ring = rings.emplace_back();
        for (int i = 0; i < sides; ++i) {
            const vec3 out = euler(0, turn + 360.f * float(i) / sides, 0) * axis::forward;
            ring.push_back(center +
                           (out * level.x + axis::up * level.y + random.in_unit_sphere() * 0.13f) * radii);
        }
        turn += 14;
    }
    // The tint stays on the pen afterwards, so whatever is drawn next must set its own.
    shape.pen.brush.tint = tint;
    shape.loft(std::move(rings));
}

model_ptr broadleaf(color leaves, random_source& random) {
    auto shape = faceted();
    shape.pen.brush.tint = bark;
    shape.cylinder(0.26f, 2.2f, 5, 0.16f);
    add_lump(shape, {0, 3, 0}, {1.55f, 1.35f, 1.55f}, leaves, random);
    add_lump(shape, {1.05f, 2.3f, 0.3f}, {1.05f, 0.85f, 1.05f}, shaded(leaves, 0.92f), random);
    add_lump(shape, {-0.75f, 2.45f, -0.75f}, {1.05f, 0.9f, 1.05f}, shaded(leaves, 1.07f), random);
    return share(shape, "broadleaf");
}

model_ptr pine(color needles, random_source& random) {
    auto shape = faceted();
    shape.pen.brush.tint = bark;
    shape.cylinder(0.2f, 1, 4, 0.17f);
    for (int tier = 0; tier < 3; ++tier) {
        // The moves add up: the tiers stand at 0.7, 1.75 and 2.8. Each is 1.9 tall, so it reaches
        // into the next, and the last one ends in a point.
        shape.pen.move({{0, tier == 0 ? 0.7f : 1.05f, 0}, euler(0, random.range(10.f, 40.f), 0)});
        shape.pen.brush.tint = shaded(needles, 0.92f + 0.11f * float(tier));
        shape.cylinder(1.5f - 0.35f * float(tier), 1.9f, 7, tier == 2 ? 0 : 0.25f);
    }
    return share(shape, "pine");
}

model_ptr palm(color leaves, random_source& random) {
    auto shape = faceted();
    shape.pen.brush.tint = palm_bark;
    const vec3 bend(0.15f, 2, 0), crown(random.range(0.5f, 1.f), 4, 0);
    shape.rod({}, bend, 0.19f, 5);
    shape.rod(bend, crown, 0.15f, 5);
    constexpr int fronds = 8;
    for (int i = 0; i < fronds; ++i) {
        // The fronds are 45 degrees apart and share the crown as their origin, each with a tilt of
        // its own.
        const pose frond{crown, euler(random.range(-22.f, 12.f), 360.f * float(i) / fronds, 0)};
        // Each ring is a ridge with two lower edges. The second cut has its ridge at 0.3 and its
        // edges at 0.3 - 0.36 * 0.4, about 0.16; the last drops to -0.55, so the frond hangs.
        std::vector<mesh_builder::ring> rings;
        // Half width, height and distance from the trunk.
        for (const vec3 cut :
             {vec3(0.05f, 0, 0), vec3(0.36f, 0.3f, 0.8f), vec3(0.3f, 0.1f, 1.55f), vec3(0.02f, -0.55f, 2.2f)})
            rings.push_back({frond.point({-cut.x, cut.y - cut.x * 0.4f, cut.z}),
                             frond.point({0, cut.y, cut.z}),
                             frond.point({cut.x, cut.y - cut.x * 0.4f, cut.z})});
        shape.pen.brush.tint = shaded(leaves, random.range(0.88f, 1.1f));
        shape.loft(std::move(rings));
    }
    return share(shape, "palm");
}

model_ptr cactus(color skin, random_source& random) {
    auto shape = faceted();
    shape.pen.brush.tint = skin;
    const vec2 stem[] = {{0.26f, 0}, {0.3f, 2.1f}, {0.14f, 2.4f}};
    shape.lathe(stem, 6);
    for (const float side : {-1.f, 1.f}) {
        const float height = random.range(0.7f, 1.3f);
        // The upright part starts 0.12 below the elbow to cover the joint. From a height of 1 the
        // elbow is at 1.15 and the arm ends at 1.9; at the greatest height it ends at 2.2, still
        // below the stem's 2.4.
        const vec3 elbow(side * 0.7f, height + 0.15f, 0);
        shape.rod({0, height, 0}, elbow, 0.17f, 5);
        shape.rod(elbow - axis::up * 0.12f, elbow + axis::up * 0.75f, 0.18f, 5);
    }
    return share(shape, "cactus");
}

// One lump, and a smaller one leaning on it.
model_ptr heap(const char* id, vec3 radii, color tint, random_source& random) {
    auto shape = faceted();
    // The lowest ring lies about 0.35 of the upright radius below the origin, so the heap sits in
    // the ground without a gap.
    add_lump(shape, {0, radii.y * 0.45f, 0}, radii, tint, random);
    add_lump(shape, radii * vec3(0.95f, 0.25f, 0.45f), radii * 0.58f, shaded(tint, 1.08f), random);
    return share(shape, id);
}

std::vector<model_ptr> trees_of(const std::vector<plant>& kinds, const map_mood& mood,
                                random_source& random) {
    std::vector<model_ptr> trees;
    for (const plant kind : kinds)
        for (const color leaves : mood.leaves) {
            // Drawn for every kind, even those that have no needles. Moving it into the branches
            // would change the numbers that later trees get.
            const color needles = shaded(mood.needles, random.range(0.92f, 1.12f));
            // One tree for each pair of kind and leaf colour: two kinds and three colours make
            // six. A kind not named here becomes a cactus.
            trees.push_back(kind == plant::broadleaf ? broadleaf(leaves, random)
                            : kind == plant::palm    ? palm(leaves, random)
                            : kind == plant::pine    ? pine(needles, random)
                                                     : cactus(needles, random));
        }
    return trees;
}

} // namespace

prop_models::prop_models(const map_mood& mood) {
    // A source of its own, so that making models takes no numbers from the one that places the
    // props.
    random_source random;
    wood_trees = trees_of(mood.wood_plants, mood, random);
    wild_trees = trees_of(mood.wild_plants, mood, random);
    for (const color leaves : mood.leaves)
        bushes.push_back(
            heap("bush", {0.7f, 0.55f, 0.7f}, glm::mix(leaves, mood.ground_dark, 0.35f), random));
    for (const vec3 radii : {vec3(0.8f, 0.55f, 0.65f), vec3(0.6f, 0.7f, 0.7f), vec3(0.9f, 0.4f, 0.7f)})
        rocks.push_back(heap("rock", radii, shaded(mood.rock, 1.05f), random));
}

} // namespace vx
