/*
 * Answers ray, range and tap queries from a flat grid of cells over x and z. Each collider has a
 * slot in `entries`, and every cell it may touch lists that slot. Inserting, moving and removing
 * go through `file`, which keeps the lists in step; queries call `refresh`, gather candidates with
 * `visit`, then apply the exact tests. Colliders are met in cell order, so results are sorted or
 * compared by their creation order.
 */
#include "engine/space/space.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "engine/space/geometry.h"

namespace vx {
namespace {

// Units see 30 to 90, so a scan reads a few dozen cells. Whatever lies beyond the grid, which covers the
// largest map with room to spare, falls into its outermost cells.
constexpr float cell_size = 16;
constexpr int cells_across = 96;

// The grid is centred on the origin: 0 falls in cell 48, -20 in 46 (46.75 cut down), and -800 in
// 0. Clamping comes before the conversion to int, which could not hold a huge coordinate.
int cell_of(float coordinate) {
    const float cell = coordinate / cell_size + cells_across / 2;
    return cell >= 0 ? int(std::min(cell, float(cells_across - 1))) : 0;
}

struct cell_range {
    // Empty by default, as the ends lie before the starts: `each` then visits nothing, which suits
    // entries not yet filed and those being removed.
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;

    cell_range() = default;
    cell_range(vec3 center, vec3 reach)
        : x0(cell_of(center.x - reach.x)), z0(cell_of(center.z - reach.z)), x1(cell_of(center.x + reach.x)),
          z1(cell_of(center.z + reach.z)) {}
    bool operator==(const cell_range&) const = default;

    template <class Visit>
    void each(Visit&& visit) const {
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                visit(z * cells_across + x);
    }
};

// Asked at query time, so that switching an object or collider off or on needs no change to the
// grid.
bool in_play(const collider& shape) {
    return shape.enabled && shape.self().active();
}

} // namespace

struct space::grid {
    // What a query needs of a collider, kept side by side.
    struct entry {
        box volume;
        float bounding_radius = 0;
        std::uint32_t last_query = 0;
        bool round = false;
        layer_mask layers = 0;
        cell_range range;
        collider* shape = nullptr;
        std::uint64_t order = 0;
    };
    struct member {
        layer_mask layers;
        std::uint32_t slot;
    };
    struct cell {
        layer_mask layers = 0;
        std::vector<member> members;
    };
    std::vector<entry> entries;
    std::vector<std::uint32_t> free_slots;
    std::vector<cell> cells{cells_across * cells_across};
    std::uint32_t query = 0;
    std::uint64_t next_order = 0;

    // Moves a slot from its old cells to the new ones. Most small movements keep the same range
    // and return at once.
    void file(std::uint32_t slot, cell_range range, layer_mask layers) {
        entry& filed = entries[slot];
        if (filed.range == range && filed.layers == layers)
            return;
        filed.range.each([&](int at) {
            cells[at].layers = 0;
            std::erase_if(cells[at].members, [&](member each) { return each.slot == slot; });
            // The mask is rebuilt from the members that remain, since another one may share the
            // bits of the one that left.
            for (const member each : cells[at].members)
                cells[at].layers |= each.layers;
        });
        filed.range = range;
        filed.layers = layers;
        range.each([&](int at) {
            cells[at].members.push_back({layers, slot});
            cells[at].layers |= layers;
        });
    }

    // Visits each entry of these layers and cells once between two calls of `refresh`.
    template <class Visit>
    void visit(cell_range range, layer_mask layers, Visit&& call) {
        range.each([&](int at) {
            // The cell's mask skips it whole when none of its members can match. A shape that
            // spans several cells is marked with the current query number on the first meeting and
            // passed over on the next.
            if (cells[at].layers & layers)
                for (const member each : cells[at].members)
                    if (each.layers & layers && std::exchange(entries[each.slot].last_query, query) != query)
                        call(entries[each.slot]);
        });
    }
};

space::space() : cells(std::make_unique<grid>()) {}
space::~space() = default;

void space::insert(collider& shape) {
    if (cells->free_slots.empty()) {
        shape.slot = std::uint32_t(cells->entries.size());
        cells->entries.emplace_back();
    } else {
        shape.slot = cells->free_slots.back();
        cells->free_slots.pop_back();
    }
    // Slots are reused but order numbers are not, so a new collider sorts last even in an old
    // slot. The entry must name its shape before `mark_moved`, which ignores it otherwise.
    cells->entries[shape.slot] = {.round = shape.round, .shape = &shape, .order = cells->next_order++};
    mark_moved(shape);
}

void space::remove(collider& shape) {
    cells->file(shape.slot, {}, 0);
    cells->entries[shape.slot].shape = nullptr;
    cells->free_slots.push_back(shape.slot);
}

// At once, while the mover still has the object in the cache.
void space::mark_moved(collider& shape) {
    auto& entry = cells->entries[shape.slot];
    // A removed collider may still report a move, when its slot is empty or belongs to another.
    if (entry.shape != &shape)
        return;
    entry.volume = shape.world_box();
    entry.bounding_radius = entry.round ? entry.volume.half_size.x : glm::length(entry.volume.half_size);
    // Small shapes are filed by their bounding sphere, so that turning costs nothing.
    const vec3 reach = entry.round || entry.bounding_radius < cell_size / 4 ? vec3(entry.bounding_radius)
                                                                            : upright_half_size(entry.volume);
    cells->file(shape.slot, {entry.volume.center, reach}, shape.on_layer);
}

// Makes every entry unvisited again.
void space::refresh() {
    ++cells->query;
}

ray_hit space::raycast(const ray& along, float max_distance, layer_mask layers) {
    refresh();
    // The cap keeps an infinite distance from walking forever. On a miss, the result holds this
    // limit as its distance and a null shape.
    ray_hit best{.distance = std::min(max_distance, 10000.f)};
    std::uint64_t best_order = ~0ull;
    // Goes along the ray one cell size at a time and looks at the cells around each stretch. It
    // stops once past the best hit, because later stretches can only add farther ones: after a hit
    // at 20, the stretches from 0 and 16 are enough.
    for (float walked = 0; walked <= best.distance; walked += cell_size) {
        const cell_range stretch(along.at(walked + cell_size / 2),
                                 glm::abs(along.direction) * (cell_size / 2));
        cells->visit(stretch, layers, [&](const grid::entry& each) {
            const auto entry = ray_entry(along, each.volume, each.round);
            // Equal distances go to the older collider. A hit exactly at the limit still counts,
            // as its order is below the starting one.
            if (entry && std::pair(*entry, each.order) < std::pair(best.distance, best_order) &&
                in_play(*each.shape)) {
                best = {each.shape, along.at(*entry), *entry};
                best_order = each.order;
            }
        });
    }
    return best;
}

void space::overlap_sphere(vec3 center, float radius, layer_mask layers, std::vector<contact>& found,
                           order by) {
    refresh();
    found.clear();
    cells->visit({center, vec3(radius)}, layers, [&](const grid::entry& each) {
        const vec3 apart = each.volume.center - center;
        const float reach = radius + each.bounding_radius;
        // Compares squared distances between bounding spheres, which spares most far shapes the
        // exact test and its rotation.
        if (glm::dot(apart, apart) > reach * reach)
            return;
        const float distance = distance_to_shape(each.volume, each.round, center);
        if (distance <= radius && in_play(*each.shape))
            found.push_back({each.shape, distance, each.order});
    });
    std::sort(found.begin(), found.end(), [by](const contact& a, const contact& b) {
        return by == order::nearest_first && a.distance != b.distance ? a.distance < b.distance
                                                                      : a.serial < b.serial;
    });
}

void space::overlap_box(const box& volume, layer_mask layers, std::vector<collider*>& found) {
    refresh();
    found.clear();
    cells->visit({volume.center, upright_half_size(volume)}, layers, [&](const grid::entry& each) {
        // For a round shape the bounding radius is its true radius, so the distance from the box
        // to its centre decides.
        const bool touches = each.round ? volume.distance(each.volume.center) <= each.bounding_radius
                                        : boxes_overlap(volume, each.volume);
        if (touches && in_play(*each.shape))
            found.push_back(each.shape);
    });
    std::sort(found.begin(), found.end(), [&](const collider* a, const collider* b) {
        return cells->entries[a->slot].order < cells->entries[b->slot].order;
    });
}

template <class Call>
void space::tell(object& listener, Call&& call) {
    // By index, with the size read anew each time, because a callback may add components and move
    // the vector's storage.
    for (std::size_t i = 0; i < listener.components.size(); ++i)
        if (listener.components[i]->enabled)
            call(*listener.components[i]);
}

bool space::tap(const ray& along, float max_distance) {
    collider* chosen = nullptr;
    refresh();
    // The finger means the shape whose middle it passes nearest, for the shape's size, among those above
    // the ground or the sea: a building's box is as tall as its mast, and would otherwise take the taps
    // meant for a unit that stands just behind it.
    const layer_mask surface = layer::ground | layer::water;
    // The surface hit bounds the search, so shapes that the ray enters behind the ground or the
    // water cannot be tapped.
    const ray_hit floor = raycast(along, max_distance, surface);
    const float reach = floor ? floor.distance : std::min(max_distance, 10000.f);
    std::tuple<float, float, std::uint64_t> best{std::numeric_limits<float>::max(), 0.f, 0};
    // Unlike `raycast`, this walks the full reach, since a shape farther on may still rank better.
    for (float walked = 0; walked <= reach; walked += cell_size) {
        const cell_range stretch(along.at(walked + cell_size / 2),
                                 glm::abs(along.direction) * (cell_size / 2));
        cells->visit(stretch, ~surface, [&](const grid::entry& each) {
            const auto entry = ray_entry(along, each.volume, each.round);
            if (!entry || *entry > reach || !in_play(*each.shape))
                return;
            const vec3 off = each.volume.center - along.origin;
            const float aside = glm::length(off - along.direction * glm::dot(off, along.direction));
            // Lowest wins: a building of radius 10 passed at 4 ranks 0.4, and a unit of radius 2
            // passed at 0.5 ranks 0.25, so the unit is chosen even from behind. Ties go to the
            // nearer entry, then the older collider. The minimum radius avoids dividing by zero.
            const std::tuple rank{aside / std::max(each.bounding_radius, 1e-3f), *entry, each.order};
            if (rank < best) {
                best = rank;
                chosen = each.shape;
            }
        });
    }
    // With nothing above the surface, the ground or water itself takes the tap.
    if (!chosen)
        chosen = floor.shape;
    // Called after the walk is over, so that a callback may move, add or remove colliders without
    // upsetting the cell lists being read.
    if (chosen)
        tell(chosen->self(), [](component& each) { each.on_tap(); });
    return chosen != nullptr;
}

} // namespace vx
