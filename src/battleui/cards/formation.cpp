/*
 * Turns one command for a group into a list of members and a list of points. form_group finds the
 * members and lays out slots about the target; then the members are split by kind, and each kind
 * is matched to its slots by a least-cost assignment over distances. Members and points are
 * appended in the same order, and list_multi is not emptied here, so the two lists agree by index
 * when it comes in empty.
 */
#include "battleui/cards/formation.h"

#include <algorithm>
#include <limits>

#include "core/objects/registry.h"
#include "core/objects/strct_obj_base.h"

namespace vx {
namespace {

using members = std::vector<const strct_obj_base*>;

constexpr int row_length = 4;
constexpr float spacing = 10;
// Each kind of unit uses the same layout, this much further along z than the kind before.
constexpr float kind_shift = 3;
// Must stay well above any real distance, so that padding does not pass for a good match.
constexpr float padding_cost = 100000;

// The group must not be empty, as the sum is divided by its size; form_group returns before that.
vec3 CalculateGroupCenter(const members& group) {
    vec3 sum{};
    for (const auto* each : group)
        sum += each->position();
    return sum / float(group.size());
}

std::vector<members> split_by_kind(const members& group) {
    std::vector<members> kinds;
    for (const auto* each : group) {
        // The first member stands for its kind. It is there to be asked, since a new kind gets its
        // first member in the same step that makes it.
        const auto same =
            std::ranges::find_if(kinds, [&](const members& kind) { return kind[0]->is(each->uid.mytype); });
        (same != kinds.end() ? *same : kinds.emplace_back()).push_back(each);
    }
    return kinds;
}

// Every kind starts again from the first base point, moved 3 along z for the second kind, 6 for
// the third. There must be at least as many base points as the largest kind has members.
void AssignUnitsToPoints(const members& group, const std::vector<vec3>& base_points, strct_card& command) {
    vec3 shift{};
    for (const members& kind : split_by_kind(group)) {
        std::vector<vec3> units, points;
        for (const auto* each : kind) {
            // The count of units so far is this unit's index, so its point is taken before the
            // unit itself is added.
            points.push_back(base_points[units.size()] + shift);
            units.push_back(each->position());
            command.list_multi.push_back(each->uid.id);
        }
        std::ranges::copy(AssignUnitsHungarian(units, points), std::back_inserter(command.listpoint));
        shift.z += kind_shift;
    }
}

} // namespace

void form_group(strct_card& command, const std::vector<std::string>& ids, const registry& objects) {
    members group;
    for (const auto& id : ids)
        if (const auto* found = objects.find_obj_with_id(id))
            group.push_back(found);
    // Nobody to place: the command carries no points, not even its random ones.
    if (group.empty()) {
        command.listpoint.clear();
        return;
    }

    // Takes the points out and leaves the list empty, ready for the assigned ones.
    auto points = std::exchange(command.listpoint, {});
    const vec3 center = CalculateGroupCenter(group);
    // One slot for every id of the selection, found or not.
    for (int slot = int(ids.size()); slot >= 1; --slot)
        points.push_back(command.target_pos + GetFormationOffset(slot, command.target_pos, center));
    AssignUnitsToPoints(group, points, command);
}

vec3 GetFormationOffset(int slot, vec3 target, vec3 center) {
    const vec3 way = direction_of(target - center);
    // For travel along +z, slot 2 falls on the target itself and slot 5 at x -10, z 10: 5 % 4 - 2
    // is -1 across, and 5 / 4 is 1 row ahead. As slots start at 1, the first row holds only three.
    const float aside = float(slot % row_length - row_length / 2) * spacing;
    const float ahead = float(slot / row_length) * spacing;
    return {aside * way.z + ahead * way.x, 0, ahead * way.z - aside * way.x};
}

std::vector<vec3> AssignUnitsHungarian(const std::vector<vec3>& units, const std::vector<vec3>& points) {
    if (points.empty())
        return {};
    // The search needs a square matrix, so the shorter side is filled up at padding_cost.
    const std::size_t n = std::max(units.size(), points.size());
    std::vector cost(n, std::vector(n, padding_cost));
    for (std::size_t i = 0; i < units.size(); ++i)
        for (std::size_t j = 0; j < points.size(); ++j)
            cost[i][j] = glm::distance(units[i], points[j]);

    const auto chosen = Hungarian(cost);
    std::vector<vec3> assigned;
    // A column past the real points is padding. With three units and two points, the unit that
    // draws column 2 gets point 0.
    for (std::size_t i = 0; i < units.size(); ++i)
        assigned.push_back(points[std::size_t(chosen[i]) < points.size() ? chosen[i] : 0]);
    return assigned;
}

// Rows and columns count from 1 here; column 0 is where each search for an augmenting path starts.
std::vector<int> Hungarian(const std::vector<std::vector<float>>& cost) {
    constexpr float unreached = std::numeric_limits<float>::max();
    const int n = int(cost.size());
    // The potentials keep each cost, less those of its row and column, from falling below zero,
    // and at zero for matched pairs. In row_of, 0 marks a free column.
    std::vector<float> row_potential(n + 1), column_potential(n + 1);
    std::vector<int> row_of(n + 1), came_from(n + 1);

    for (int row = 1; row <= n; ++row) {
        // Each pass adds one row and keeps the earlier ones matched, though their columns may
        // change. The new row waits in column 0.
        row_of[0] = row;
        int column = 0;
        std::vector<float> slack(n + 1, unreached);
        std::vector<bool> used(n + 1);
        do {
            used[column] = true;
            const int from = row_of[column];
            float least = unreached;
            int next = 0;
            for (int j = 1; j <= n; ++j) {
                if (used[j])
                    continue;
                const float reduced = cost[from - 1][j - 1] - row_potential[from] - column_potential[j];
                // The slack is the cheapest way found so far from a reached column to this one,
                // and came_from remembers which column that was.
                if (reduced < slack[j]) {
                    slack[j] = reduced;
                    came_from[j] = column;
                }
                if (slack[j] < least) {
                    least = slack[j];
                    next = j;
                }
            }
            // Shifting by the least slack opens the nearest new column at no reduced cost and
            // leaves the pairs on the way at zero.
            for (int j = 0; j <= n; ++j) {
                if (used[j]) {
                    row_potential[row_of[j]] += least;
                    column_potential[j] -= least;
                } else {
                    slack[j] -= least;
                }
            }
            column = next;
        } while (row_of[column] != 0);

        // Walks back from the free column, each column taking the row of the one before it. With
        // costs {1, 2} and {1, 4}, row 1 first holds column 1; row 2 wants it too, so row 1 moves
        // to column 2 and row 2 takes column 1, for a total of 3 in place of 5.
        for (; column != 0; column = came_from[column])
            row_of[column] = row_of[came_from[column]];
    }

    std::vector<int> column_of(n);
    // Turns the match round, from a row for each column to a column for each row, and counts from
    // 0 again.
    for (int j = 1; j <= n; ++j)
        column_of[row_of[j] - 1] = j - 1;
    return column_of;
}

} // namespace vx
