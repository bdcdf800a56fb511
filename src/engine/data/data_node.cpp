/*
 * Parses TOML into a tree of shared values and reads it through nodes that are only pointers into
 * that tree. `parse` builds the whole tree at once with `value::from`, and the typed readers go
 * through `value::expect`, which checks, marks and returns. The `read` marks sit in the shared
 * values, so `reject_unread` must run after everything else has looked up its fields. `over` and
 * `inherit` build new tables but share the values they take over, so a read through a merged table
 * marks the original too.
 */
#include "engine/data/data_node.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <variant>

#include <fmt/format.h>
#include <toml++/toml.h>

namespace vx {

struct data_node::value {
    enum class shape { absent, single, list, table };

    shape form = shape::absent;
    std::variant<std::monostate, bool, std::int64_t, double, std::string> single;
    // Holds the children of a list and of a table alike; only a table's children have a `key`.
    std::vector<std::shared_ptr<const value>> items;
    std::string key, place;
    // Mutable because nodes hold their values as const, yet reading has to leave its mark.
    mutable bool read = false;

    std::shared_ptr<const value> field(std::string_view name) const {
        if (form == shape::table)
            for (const auto& each : items)
                if (each->key == name)
                    return each;
        return nullptr;
    }

    std::string place_of(std::string_view name) const {
        // Only the root's place ends in a colon, so its field reads "us.toml: ground" and the next
        // level "us.toml: ground.us_abram".
        return place + (place.ends_with(':') ? " " : ".") + std::string(name);
    }

    static std::shared_ptr<const value> from(const toml::node& node, std::string key, std::string place) {
        auto made = std::make_shared<value>(
            value{.form = shape::single, .key = std::move(key), .place = std::move(place)});
        if (const auto* table = node.as_table()) {
            made->form = shape::table;
            // The parser sorts a table by name, but the order in the file has meaning for us.
            std::vector<std::pair<const toml::key*, const toml::node*>> fields;
            for (const auto& [name, child] : *table)
                fields.emplace_back(&name, &child);
            std::stable_sort(fields.begin(), fields.end(), [](auto& a, auto& b) {
                return a.first->source().begin < b.first->source().begin;
            });
            for (const auto& [name, child] : fields)
                made->items.push_back(from(*child, std::string(name->str()), made->place_of(name->str())));
        } else if (const auto* list = node.as_array()) {
            made->form = shape::list;
            // The size before each push is the item's index, so the first place ends in "[0]".
            for (const auto& item : *list)
                made->items.push_back(from(item, {}, fmt::format("{}[{}]", made->place, made->items.size())));
        } else if (node.is_boolean()) {
            made->single = node.as_boolean()->get();
        } else if (node.is_integer()) {
            made->single = node.as_integer()->get();
        } else if (node.is_floating_point()) {
            made->single = node.as_floating_point()->get();
        } else if (node.is_string()) {
            made->single = node.as_string()->get();
        }
        // A date or time matches no branch and stays a `single` without content, so a typed read
        // of it fails.
        return made;
    }

    template <class T>
    static const T& expect(const data_node& node, std::string_view what) {
        if (!node)
            node.fail("is missing");
        // A list or table holds no single value, so this gives null for them as for a wrong type.
        // The mark is set only after a successful read.
        const T* found = std::get_if<T>(&node.held->single);
        if (!found)
            node.fail(fmt::format("must be {}", what));
        node.held->read = true;
        return *found;
    }
};

std::filesystem::path data_folder() {
    auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    // Climbs from the program's own folder: for /opt/game/bin it tries /opt/game/bin/data,
    // /opt/game/data, then /opt/data. The root has no relative path, so it ends the loop untried.
    for (; folder.has_relative_path(); folder = folder.parent_path())
        if (std::filesystem::is_directory(folder / "data"))
            return folder / "data";
    throw content_error("the game's data folder is not beside or above the program");
}

data_node data_node::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw content_error(fmt::format("{}: cannot be read", file.string()));
    std::ostringstream text;
    text << in.rdbuf();
    // Errors name the file with its last folder only, such as "factions/us.toml".
    return parse(text.str(), (file.parent_path().filename() / file.filename()).string());
}

data_node data_node::parse(std::string_view toml, std::string file_name) {
    try {
        return data_node(value::from(toml::parse(toml), {}, file_name + ":"));
    } catch (const toml::parse_error& error) {
        throw content_error(
            fmt::format("{}: line {}: {}", file_name, error.source().begin.line, error.description()));
    }
}

data_node::operator bool() const {
    return held && held->form != value::shape::absent;
}

bool data_node::is_table() const {
    return held && held->form == value::shape::table;
}

bool data_node::is_list() const {
    return held && held->form == value::shape::list;
}

bool data_node::is_text() const {
    return held && std::holds_alternative<std::string>(held->single);
}

bool data_node::is_flag() const {
    return held && std::holds_alternative<bool>(held->single);
}

bool data_node::is_integer() const {
    return held && std::holds_alternative<std::int64_t>(held->single);
}

const std::string& data_node::key() const {
    static const std::string none;
    return held ? held->key : none;
}

data_node data_node::operator[](std::string_view field) const {
    if (!held)
        return {};
    // An absent node passes this check, so chained lookups go on and the place keeps growing; a
    // later failed read can then name the full path.
    if (*this && !is_table())
        fail("must be a table");
    held->read = true;
    if (auto found = held->field(field))
        return data_node(std::move(found));
    return data_node(
        std::make_shared<value>(value{.key = std::string(field), .place = held->place_of(field)}));
}

std::vector<data_node> data_node::items() const {
    std::vector<data_node> all;
    if (!*this)
        return all;
    if (!is_table() && !is_list())
        fail("must be a list or a table");
    // Marks the container itself, without which an empty list would count as an unknown field.
    held->read = true;
    for (const auto& each : held->items)
        all.push_back(data_node(each));
    return all;
}

float data_node::number() const {
    // Whole numbers are accepted too, so 3 and 3.0 read alike. The first branch has already
    // checked the type, so its empty description never reaches a message.
    return is_integer() ? float(value::expect<std::int64_t>(*this, ""))
                        : float(value::expect<double>(*this, "a number"));
}

int data_node::integer() const {
    const auto whole = value::expect<std::int64_t>(*this, "a whole number");
    // Narrowing and comparing finds what does not fit: with a 32-bit int, 3000000000 becomes
    // -1294967296, which differs.
    if (int(whole) != whole)
        fail("is too large");
    return int(whole);
}

bool data_node::flag(bool fallback) const {
    return *this ? value::expect<bool>(*this, "true or false") : fallback;
}

std::string data_node::text() const {
    return value::expect<std::string>(*this, "a text");
}

std::vector<std::string> data_node::texts() const {
    std::vector<std::string> all;
    for (const auto& each : items())
        all.push_back(each.text());
    return all;
}

glm::vec2 data_node::vec2() const {
    const auto all = items();
    // An absent node has no items, so it fails here as well.
    if (all.size() != 2)
        fail("must be a list of two numbers");
    return {all[0].number(), all[1].number()};
}

glm::vec3 data_node::vec3() const {
    const auto all = items();
    if (all.size() != 3)
        fail("must be a list of three numbers");
    return {all[0].number(), all[1].number(), all[2].number()};
}

glm::vec4 data_node::color() const {
    std::string hex = text();
    // Six digits mean opaque: "#80a040" becomes "#80a040ff".
    if (hex.size() == 7)
        hex += "ff";
    std::uint32_t bits = 0;
    // The size is checked first because `&hex[9]` needs nine characters. The parse must also reach
    // the very end, so "#80a0g0ff", which stops at the g, is refused.
    if (hex.size() != 9 || hex[0] != '#' || std::from_chars(&hex[1], &hex[9], bits, 16).ptr != &hex[9])
        fail("must be a colour such as \"#80a040\"");
    // 0x80a040ff splits into 128, 160, 64 and 255, giving about 0.50, 0.63, 0.25 and 1.
    return glm::vec4(bits >> 24, bits >> 16 & 255, bits >> 8 & 255, bits & 255) / 255.f;
}

int data_node::choice(std::initializer_list<std::string_view> names) const {
    // The result is a position, so reordering `names` changes the number that a text gives.
    const auto found = std::find(names.begin(), names.end(), text());
    if (found == names.end())
        fail(fmt::format("must be one of {}", fmt::join(names, ", ")));
    return int(found - names.begin());
}

data_node data_node::over(const data_node& base) const {
    if (!*this)
        return base ? base : *this;
    if (!is_table() || !base.is_table())
        return *this;
    auto merged =
        std::make_shared<value>(value{.form = value::shape::table, .key = held->key, .place = held->place});
    // The base's fields come first, in the base's order. A field that this table lacks becomes an
    // absent node, for which `over` returns the base's value.
    for (const auto& inherited : base.held->items)
        merged->items.push_back(data_node(held->field(inherited->key)).over(data_node(inherited)).held);
    // Then come the fields that only this table has: {b=2, c=3} over {a=1, b=1} gives a=1, b=2,
    // c=3.
    for (const auto& own : held->items)
        if (!base.held->field(own->key))
            merged->items.push_back(own);
    return data_node(std::move(merged));
}

data_node data_node::inherit(const data_node& templates) const {
    // Deeper chains are hard to follow, and are most likely a circle.
    constexpr int deepest = 6;
    data_node merged = *this;
    // Walks the original tables, since `merged` keeps the nearest `like` and would lead to the
    // same template each time.
    data_node level = *this;
    for (int depth = 0; const auto like = level["like"]; ++depth) {
        level = templates[like.text()];
        if (!level)
            like.fail(fmt::format("there is no template \"{}\"", like.text()));
        // Depth counts from 0, so six templates can be laid and a seventh fails, which also ends a
        // circle.
        if (depth == deepest)
            fail("its templates go round in a circle");
        // What is merged so far stays on top, so nearer levels win over further ones.
        merged = merged.over(level);
    }
    return merged;
}

std::string data_node::where() const {
    return held ? held->place : "(no file)";
}

void data_node::fail(std::string_view problem) const {
    throw content_error(fmt::format("{}: {}", where(), problem));
}

void data_node::reject_unread() const {
    if (!*this)
        return;
    // A container with contents is not blamed itself; the search goes on into its items, so the
    // error names the exact unread value.
    if (!held->read && held->items.empty())
        fail("unknown field");
    for (const auto& each : held->items)
        data_node(each).reject_unread();
}

} // namespace vx
