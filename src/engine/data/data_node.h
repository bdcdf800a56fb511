// A value in a content file. Every read is remembered, so that a field which nothing reads can be
// reported as unknown; every error names the file and the entry.
#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace vx {

struct content_error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The game's data/ folder, found from the running program's own place.
std::filesystem::path data_folder();

// Cheap to copy. A missing field gives an absent node: its fields are absent too, it has no items, and
// reading it gives the fall-back or, without one, a content_error. A wrong type is always an error.
class data_node {
public:
    data_node() = default;
    static data_node load(const std::filesystem::path& file);
    static data_node parse(std::string_view toml, std::string file_name);

    explicit operator bool() const;
    bool is_table() const;
    bool is_list() const;
    bool is_text() const;
    bool is_flag() const;
    bool is_integer() const;

    // The name under which its table holds it.
    const std::string& key() const;
    data_node operator[](std::string_view field) const;
    // A list's items, or a table's fields in the file's order.
    std::vector<data_node> items() const;

    float number() const;
    float number(float fallback) const { return *this ? number() : fallback; }
    int integer() const;
    int integer(int fallback) const { return *this ? integer() : fallback; }
    bool flag(bool fallback = false) const;
    std::string text() const;
    std::string text(std::string_view fallback) const { return *this ? text() : std::string(fallback); }
    std::vector<std::string> texts() const;
    glm::vec2 vec2() const;
    glm::vec2 vec2(glm::vec2 fallback) const { return *this ? vec2() : fallback; }
    glm::vec3 vec3() const;
    glm::vec3 vec3(glm::vec3 fallback) const { return *this ? vec3() : fallback; }
    // From "#rrggbb" or "#rrggbbaa".
    glm::vec4 color() const;
    glm::vec4 color(glm::vec4 fallback) const { return *this ? color() : fallback; }
    // The position of its text among `names`.
    int choice(std::initializer_list<std::string_view> names) const;

    // This table laid over `base`: tables merge, and anything else replaces.
    data_node over(const data_node& base) const;
    // Follows the field `like` through the table `templates`, laying each level over the next.
    data_node inherit(const data_node& templates) const;

    // "factions/us.toml: ground.us_abram.canon"
    std::string where() const;
    [[noreturn]] void fail(std::string_view problem) const;
    // Fails for the first value at or below this one that nothing has read.
    void reject_unread() const;

private:
    struct value;
    explicit data_node(std::shared_ptr<const value> held) : held(std::move(held)) {}

    std::shared_ptr<const value> held;
};

} // namespace vx
