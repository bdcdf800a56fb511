/*
 * Walks a shaken grid over the map and lets the planter decide, spot by spot, whether something
 * grows there. Distance to sea and hills picks the zone, and noise and lushness set the chances
 * within it. Every decision draws from the caller's random source in turn, so one added or removed
 * draw changes all planting after it.
 */
#include "core/map/scenery/prop_scatter.h"

#include "core/map/noise.h"
#include "core/map/scenery/ground_sheet.h"
#include "core/map/scenery/prop_models.h"
#include "core/map/scenery/scenery.h"
#include "core/map/scenery/tree.h"

namespace vx {
namespace {

// Each square of this size has one chance of a prop, which keeps crowns apart.
constexpr float spacing = 3.6f;
// Nothing is planted further outside the area, where it would seldom be seen.
constexpr float planted_surround = 44;

struct planter {
    object& root;
    const land_cover& cover;
    random_source& random;
    // Members are initialised in this order: the land comes from the cover, and the models need
    // the land's mood.
    const landscape& land = cover.land;
    const prop_models models{land.mood};

    void place(const std::vector<model_ptr>& variants, vec2 at, float least_size, float most_size) {
        const float size = random.range(least_size, most_size), height = land.height_at(at);
        object& prop = root.create_child("prop");
        // On dry land a prop is sunk by 0.2, so its base does not hang over a slope.
        prop.set_pose(
            {{at.x, height - (height > 0 ? 0.2f : 0), at.y}, euler(0, random.range(0.f, 360.f), 0)});
        prop.set_local_scale(vec3(size));
        auto& view = prop.add<model_view>(random.pick(variants));
        // The model is shared, so the variation goes into the tint of this view.
        view.tint = shaded(view.tint, random.range(0.9f, 1.08f));
        // Deeper in the hills a prop gets no such component and stays for good.
        if (land.hills.at(at) > -1)
            prop.add<tree>(size * 1.1f);
    }

    void plant_hill(vec2 at) {
        // Adds the height differences over two units along both axes; a ramp that rises 0.5 per
        // unit along x gives 1, just gentle enough.
        const float slope = std::abs(land.height_at(at + vec2(1, 0)) - land.height_at(at - vec2(1, 0))) +
                            std::abs(land.height_at(at + vec2(0, 1)) - land.height_at(at - vec2(0, 1)));
        const float forest = glm::smoothstep(-0.1f, 0.35f, noise(at, 24, 50)) * land.mood.lushness;
        // Lushness counts twice, here and in forest: at 0.5 and full noise the chance is 0.025 +
        // 0.125.
        if (slope < 1.1f && random.chance(0.025f + 0.5f * forest * land.mood.lushness))
            place(models.wild_trees, at, 0.7f, 1.1f);
        else if (slope < 1.1f && random.chance(0.05f))
            place(random.chance(0.5f) ? models.bushes : models.rocks, at, 0.8f, 1.7f);
    }

    void plant_plain(vec2 at) {
        const float lushness = land.mood.lushness, copse = noise(at, 15, 51);
        // Positive inside a wood, whose edge the noise moves: 1.5 units outside, a copse of 0.5
        // still gives 0.5.
        const float into_wood = -cover.woods.at(at) + 4 * copse;
        const bool built_on = cover.plots.at(at) < 0;
        // A failed chance falls through to the next kind, so each later figure applies only to
        // spots still empty.
        if (!built_on && into_wood > 0 && random.chance(0.3f + 0.4f * lushness))
            place(models.wood_trees, at, 0.8f, 1.25f);
        else if (!built_on && random.chance(lushness * (copse > 0.64f ? 0.26f : 0.003f)))
            place(random.chance(lushness) ? models.wood_trees : models.wild_trees, at, 0.7f, 1.15f);
        else if (random.chance(into_wood > -5 || cover.farms.at(at) < 3.5f ? 0.25f
                               : copse > 0.5f                              ? 0.13f
                                                                           : 0.008f))
            place(models.bushes, at, 0.6f, built_on ? 1.f : 1.4f);
        else if (random.chance(copse < -0.6f ? 0.07f : 0.004f))
            place(models.rocks, at, 0.45f, built_on ? 0.8f : 1.2f);
    }

    void plant(vec2 at) {
        const float inland = land.sea.at(at), from_hills = land.hills.at(at);
        // This comes first, so that no zone below can plant in deeper water or on a road.
        if (inland < -2.5f || cover.roads.at(at) < 1.5f)
            return;
        if (inland < 3) {
            if (noise(at, 13, 52) > (from_hills < 0 ? -0.4f : 0.4f) && random.chance(0.5f))
                place(models.rocks, at, 0.6f, 1.7f);
        } else if (from_hills < -1.5f) {
            plant_hill(at);
        } else if (from_hills < 2) {
            if (random.chance(0.3f))
                place(models.rocks, at, 0.6f, 1.6f);
        } else if (cover.is_open(at, 1)) {
            plant_plain(at);
        }
    }
};

} // namespace

void scatter_props(object& root, const land_cover& cover, random_source& random) {
    planter gardener{root.create_child(scenery_props), cover, random};
    const vec2 low = cover.land.area.low - planted_surround, high = cover.land.area.high + planted_surround;
    for (float z = low.y; z < high.y; z += spacing)
        for (float x = low.x; x < high.x; x += spacing) {
            // The shift is at most 1.51, so two neighbours stay at least 0.57 apart. It is drawn
            // before the spot is judged, even where nothing will grow.
            const vec3 shift = random.in_unit_disc() * (spacing * 0.42f);
            gardener.plant({x + shift.x, z + shift.z});
        }
}

} // namespace vx
