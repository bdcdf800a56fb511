/*
 * Reads icons written as lines of a pen and path commands, and renders them at any size as one
 * byte of coverage per pixel. load() hands each file to add(), where parse_layer() runs a line's
 * commands through apply() to build up that layer's paths. Nothing is drawn until coverage(),
 * which asks distance_to() how far each pixel's center is from each layer. Layers blend in the
 * order of the file, so a later one can paint over or rub out an earlier one.
 */
#include "engine/ui/icon_set.h"

#include <algorithm>
#include <sstream>

#include "engine/data/data_node.h"

namespace vx::ui {
namespace {

// The side of the square that icons are drawn in. X mirrors across its middle, T turns about its
// center and coverage() scales it to the pixels.
constexpr float grid = 24;
using path = std::vector<vec2>;

// Zero degrees points to smaller y, the first rows, and 90 to larger x.
vec2 on_circle(vec2 center, float radius, float degrees) {
    return center + radius * vec2(std::sin(glm::radians(degrees)), -std::cos(glm::radians(degrees)));
}

void add_arc(path& to, vec2 center, float radius, float from, float until) {
    // One chord for every ten degrees: a quarter turn takes 9 steps and adds 10 points. The
    // minimum of one keeps an arc of no sweep from dividing by zero.
    const int steps = std::max(1, int(std::abs(until - from) / 10));
    for (int i = 0; i <= steps; ++i)
        to.push_back(on_circle(center, radius, glm::mix(from, until, float(i) / float(steps))));
}

// False when the command is unknown, or has the wrong count of numbers.
bool apply(char command, const std::vector<float>& n, std::vector<path>& paths) {
    // These commands begin a path of their own. The others carry on the last one, so they can't
    // come first.
    if (std::string_view("MORSA").find(command) != std::string_view::npos)
        paths.emplace_back();
    else if (paths.empty())
        return false;
    // Taken only after the new path is in, since growing the vector may move its elements.
    path& last = paths.back();

    if ((command == 'M' || command == 'L') && !n.empty() && n.size() % 2 == 0) {
        for (std::size_t i = 0; i < n.size(); i += 2)
            last.emplace_back(n[i], n[i + 1]);
    } else if (command == 'Q' && !n.empty() && n.size() % 4 == 0) {
        for (std::size_t i = 0; i < n.size(); i += 4) {
            // Each curve starts where the last point left off. It is copied, as push_back may move
            // the points. Eighths are exact in a float, so t reaches 1 and the curve ends right on
            // its end point.
            const vec2 from = last.back(), pull{n[i], n[i + 1]}, to{n[i + 2], n[i + 3]};
            for (float t = 0.125f; t <= 1; t += 0.125f)
                last.push_back(glm::mix(glm::mix(from, pull, t), glm::mix(pull, to, t), t));
        }
    } else if (command == 'O' && n.size() == 3) {
        add_arc(last, {n[0], n[1]}, n[2], 0, 360);
    } else if (command == 'A' && n.size() == 5) {
        add_arc(last, {n[0], n[1]}, n[2], n[3], n[4]);
    } else if (command == 'R' && n.size() == 5) {
        // The centers of the corner arcs. For x 2, y 4, width 20, height 16 and radius 3 they span
        // (5, 7) to (19, 17). The straight sides come from joining one arc's end to the next one's
        // start.
        const vec2 low = vec2(n[0], n[1]) + n[4], high = vec2(n[0] + n[2], n[1] + n[3]) - n[4];
        float angle = -90;
        for (const vec2 corner : {low, vec2(high.x, low.y), high, vec2(low.x, high.y)}) {
            add_arc(last, corner, n[4], angle, angle + 90);
            angle += 90;
        }
        last.push_back(last.front());
    } else if (command == 'S' && n.size() == 5 && n[4] >= 2) {
        // Even steps use the first radius and odd ones the second. Five points give steps 0 to 10,
        // 36 degrees apart, the last back on the first.
        for (int i = 0; i <= int(n[4]) * 2; ++i)
            last.push_back(on_circle({n[0], n[1]}, n[2 + i % 2], float(i) * 180 / n[4]));
    } else if (command == 'Z' && n.empty()) {
        last.push_back(last.front());
    } else if (command == 'X' && n.empty()) {
        // Walks back from the last point, so half an outline becomes a whole one: (20, 10) is
        // answered by (4, 10).
        for (std::size_t i = last.size(); i-- > 0;)
            last.emplace_back(grid - last[i].x, last[i].y);
        last.push_back(last.front());
    } else if (command == 'T' && n.size() == 1) {
        // Turns every path so far, not just the last; paths added afterwards stay as they are. At
        // 90 degrees (12, 0) goes to (24, 12).
        const float sine = std::sin(glm::radians(n[0])), cosine = std::cos(glm::radians(n[0]));
        for (auto& each : paths)
            for (vec2& point : each) {
                const vec2 p = point - grid / 2;
                point = vec2(p.x * cosine - p.y * sine, p.x * sine + p.y * cosine) + grid / 2;
            }
    } else {
        return false;
    }
    return true;
}

icon_set::layer parse_layer(const data_node& source) {
    // A filled pen with a stroke also grows its shape by half that stroke. Ink 0 erases what lies
    // below.
    static const std::map<std::string, icon_set::layer> pens = {{"fill", {.filled = true, .stroke = 0.4f}},
                                                                {"soft", {.filled = true, .ink = 0.4f}},
                                                                {"cut", {.filled = true, .ink = 0}},
                                                                {"line", {.stroke = 2}},
                                                                {"thin", {.stroke = 1.3f}},
                                                                {"bold", {.stroke = 3}},
                                                                {"slit", {.stroke = 1.6f, .ink = 0}}};
    std::istringstream in(source.text());
    std::string pen;
    if (!(in >> pen) || !pens.contains(pen))
        source.fail("unknown pen \"" + pen + "\"");

    icon_set::layer made = pens.at(pen);
    for (char command; in >> command;) {
        std::vector<float> numbers;
        for (float number; in >> number;)
            numbers.push_back(number);
        // Reading numbers ends in failure at the next command letter. Without this the loop would
        // stop after one command.
        in.clear();
        if (!apply(command, numbers, made.paths))
            source.fail(std::string("bad path command ") + command);
    }
    return made;
}

// From the edge of the layer's ink; negative inside it.
float distance_to(const icon_set::layer& layer, vec2 p) {
    float nearest = 1e9f;
    bool inside = false;
    for (const path& each : layer.paths) {
        bool inside_this = false;
        // An open line skips the segment from its last point back to its first; a filled shape
        // includes it. Four points give 3 segments or 4.
        for (std::size_t i = 0; i + !layer.filled < each.size(); ++i) {
            const vec2 a = each[i], along = each[(i + 1) % each.size()] - a, to_p = p - a;
            // The floor on the divisor handles repeated points, which closed paths have.
            const float t =
                std::clamp(glm::dot(to_p, along) / std::max(glm::dot(along, along), 1e-9f), 0.f, 1.f);
            nearest = std::min(nearest, glm::dot(to_p - along * t, to_p - along * t));
            // Flips for each edge crossed on the way to larger x. The first test also ensures that
            // along.y is not zero here.
            if ((a.y > p.y) != (each[(i + 1) % each.size()].y > p.y) && to_p.x < along.x * to_p.y / along.y)
                inside_this = !inside_this;
        }
        // Paths are united, so one inside another makes no hole; that takes a layer with ink 0.
        inside = inside || inside_this;
    }
    return (layer.filled && inside ? -1.f : 1.f) * std::sqrt(nearest) - layer.stroke / 2;
}

} // namespace

icon_set icon_set::load() {
    icon_set all;
    for (const auto& file : std::filesystem::directory_iterator(data_folder() / "icons"))
        if (file.path().extension() == ".toml")
            all.add(data_node::load(file.path()));
    return all;
}

void icon_set::add(const data_node& file) {
    for (const auto& entry : file.items()) {
        // Holds across files too, so the order in which the folder is read doesn't matter.
        if (has(entry.key()))
            entry.fail("there is another icon of this name");
        for (const auto& each : entry.items())
            icons[entry.key()].push_back(parse_layer(each));
    }
}

std::vector<std::string> icon_set::names() const {
    std::vector<std::string> all;
    for (const auto& [name, layers] : icons)
        all.push_back(name);
    return all;
}

std::vector<std::uint8_t> icon_set::coverage(const std::string& name, int side) const {
    std::vector<std::uint8_t> pixels(std::size_t(side) * side);
    const auto found = icons.find(name);
    const float pixel = grid / float(side);
    for (int i = 0; found != icons.end() && i < side * side; ++i) {
        float ink = 0;
        for (const layer& each : found->second) {
            const float distance = distance_to(each, (vec2(i % side, i / side) + 0.5f) * pixel);
            // Coverage falls from 1 to 0 over one pixel's width, with half on the edge itself.
            ink = glm::mix(ink, each.ink, std::clamp(0.5f - distance / pixel, 0.f, 1.f));
        }
        pixels[i] = std::uint8_t(ink * 255 + 0.5f);
    }
    return pixels;
}

} // namespace vx::ui
