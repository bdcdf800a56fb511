/*
 * Sorts a snapshot of agents into coarse cells and works out from it how one agent should swerve,
 * slow down or be pushed. Agents gather in `added`, and close() turns them into the sorted
 * `members` that queries read, so additions have no effect until then. Both advise() and
 * pressure_on() go through each_near(), which moves the neighbours on by the age of the snapshot.
 */
#include "engine/navigation/nav_crowd.h"

#include <algorithm>
#include <cmath>

namespace vx {
namespace {

// How far ahead an agent looks beyond touching, in its own radii.
constexpr float foresight = 2;
// The tangent of the sharpest swerve. Short of a right angle, so that it always makes headway.
constexpr float widest_swerve = 1.4f;
// A floor, so that agents in a queue keep creeping even behind one that comes towards them.
constexpr float slowest_share = 0.3f;
// Standing agents put up with this much of their distance, so that a tight formation comes to rest.
constexpr float standing_slack = 0.9f;

} // namespace

// The extra entry in first_in_cell marks the end of the last cell.
nav_crowd::nav_crowd(const clearance_grid& area, float cell_size)
    : origin(area.origin()), cell_size(cell_size), cells(glm::ivec2(vec2(area.size()) / cell_size) + 1),
      first_in_cell(cells.x * cells.y + 1) {}

// Points outside the area fall into the border cells, so any finite position gives a valid index.
glm::ivec2 nav_crowd::cell_of(vec2 point) const {
    return glm::clamp(glm::ivec2((point - origin) / cell_size), glm::ivec2(0), cells - 1);
}

// A counting sort. Counts of 2, 0 and 1 with the end entry become running totals 2, 2, 3, 3;
// placing each agent steps its cell's entry back, which leaves the starts 0, 2, 2, 3.
void nav_crowd::close() {
    if (added.empty() && members.empty())
        return;
    age = largest_radius = 0;
    const auto index_of = [&](const member& agent) {
        const glm::ivec2 cell = cell_of(agent.position);
        return cell.y * cells.x + cell.x;
    };
    std::ranges::fill(first_in_cell, 0);
    for (const member& agent : added) {
        ++first_in_cell[index_of(agent)];
        largest_radius = std::max(largest_radius, agent.radius);
    }
    for (int total = 0; int& count : first_in_cell)
        count = total += count;
    members.resize(added.size());
    for (const member& agent : added)
        members[--first_in_cell[index_of(agent)]] = agent;
}

// Calls visit(other, unit vector towards it, distance) for those that are within `gap` of touching.
template <class Visit>
void nav_crowd::each_near(const member& agent, float gap, Visit&& visit) const {
    // The radius of a neighbour is unknown before it is visited, so the search allows for the
    // largest one.
    const float reach = agent.radius + largest_radius + gap;
    const glm::ivec2 low = cell_of(agent.position - reach), high = cell_of(agent.position + reach);
    for (int row = low.y * cells.x; row <= high.y * cells.x; row += cells.x)
        for (int i = first_in_cell[row + low.x], end = first_in_cell[row + high.x + 1]; i < end; ++i) {
            const member& other = members[i];
            const vec2 offset = other.position + other.velocity * age - agent.position;
            const float squared = glm::dot(offset, offset), limit = agent.radius + other.radius + gap;
            if (squared >= limit * limit || other.number == agent.number)
                continue;
            if (squared > 1e-6f) {
                const float distance = std::sqrt(squared);
                visit(other, offset / distance, distance);
            } else {
                // Two on one spot part in opposite directions, and each pair in its own.
                const float angle = float(agent.number + other.number);
                // Both agents get the same angle from the sum of their numbers, and the comparison
                // flips the sign for one of them.
                visit(other,
                      vec2(std::sin(angle), std::cos(angle)) * (other.number < agent.number ? 1.f : -1.f),
                      0.f);
            }
        }
}

// Needs a speed above zero, since the headway of others is divided by it.
nav_crowd::advice nav_crowd::advise(const member& agent, vec2 direction, float distance, float speed) const {
    const vec2 right(direction.y, -direction.x);
    const float look = agent.radius * foresight;
    advice result;
    float swerve = 0;
    each_near(agent, look, [&](const member& other, vec2 towards, float apart) {
        const float touching = agent.radius + other.radius;
        if (apart < touching)
            result.shove -= towards * (1 - apart / touching) * (other.priority > agent.priority ? 0.7f : 1.f);

        // Skips those behind, those it would pass without touching, and those well beyond its
        // goal.
        const float ahead = glm::dot(towards, direction) * apart, beside = glm::dot(towards, right) * apart;
        if (ahead <= 0 || std::abs(beside) >= touching || ahead > distance + touching)
            return;
        if (other.standing) {
            const bool on_goal = glm::distance(other.position, agent.goal) < touching * 0.75f;
            const bool shares_goal =
                glm::distance(other.goal, agent.goal) < agent.radius && distance < touching * 5;
            // Only near contact counts, so an agent bound for a crowded goal drives on until it
            // meets the crowd.
            result.goal_taken |= (on_goal || shares_goal) && apart < touching * 1.15f;
        }

        // The share of this agent's speed that the other makes in the same direction: 1 or more
        // pulls away, and below 0 comes closer.
        const float its_headway = glm::dot(other.velocity, direction) / speed;
        if (its_headway >= 1 || ahead > distance)
            return;
        // Rises from 0 at the edge of sight to 1 at touching, and stays 1 in an overlap.
        const float nearness = std::min(1.f, 1 - (apart - touching) / look);
        const float in_the_way = 1 - std::abs(beside) / touching;
        // Oncoming agents keep to the right unless they are well on their way past on the left.
        const bool oncoming = its_headway < -0.1f;
        const bool pass_on_right = beside < (oncoming ? touching * 0.5f : 0);
        // A standing agent dead ahead at touching distance gives 1 * 1.4 * 1, the widest swerve on
        // its own. Neighbours on opposite sides cancel out.
        swerve +=
            (pass_on_right ? 1.f : -1.f) * nearness * (0.4f + in_the_way) * std::min(1.3f, 1 - its_headway);
        // Behind one with headway 0.5 the share is 0.5 at touching, but still 0.875 at half the
        // look-ahead, as nearness is squared. The tightest neighbour decides.
        if (!other.standing && in_the_way > 0.3f)
            result.speed_share = std::min(
                result.speed_share, glm::mix(1.f, std::max(its_headway, slowest_share), nearness * nearness));
    });
    result.direction = glm::normalize(direction + right * std::clamp(swerve, -widest_swerve, widest_swerve));
    return result;
}

vec2 nav_crowd::pressure_on(const member& agent, bool gives_way) const {
    vec2 shove{};
    each_near(agent, 0, [&](const member& other, vec2 towards, float apart) {
        const float touching = agent.radius + other.radius;
        // With two radii of 2, agents 3.6 or more apart are left alone; at 3 the push is 0.25.
        if (apart < touching * standing_slack && (other.standing || gives_way))
            shove -= towards * (1 - apart / touching);
    });
    return shove;
}

} // namespace vx
