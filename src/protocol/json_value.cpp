/*
 * Parses JSON text into a json_value tree and writes such a tree back as compact text. The
 * library's parser sends events to json_converter, which hangs each value on the innermost open
 * container; returning false from an event stops the parse. Writing walks the finished tree by
 * recursion and leaves the formatting of numbers and strings to the library.
 */
#include "protocol/json_value.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

namespace vx {

// Builds the tree from the parser's events, and writes it out again.
struct json_converter : nlohmann::json::json_sax_t {
    // Trees are copied and destroyed by recursion, so outside text may not nest without end.
    static constexpr std::size_t max_depth = 32;

    json_value root;
    // The containers being filled, outermost first. The pointers lead into the parents' vectors
    // and stay valid because a vector grows only while its owner is innermost, when its earlier
    // children are already closed. In [[1],[2]] the first inner list is popped before the second
    // is added.
    std::vector<json_value*> open;
    // Holds a member's name between the key event and the event of its value.
    std::string next_name;
    std::string error;

    json_value& add(json_value value) {
        if (open.empty())
            return root = std::move(value);
        json_value& parent = *open.back();
        if (parent.is_array())
            return parent.items_.emplace_back(std::move(value));
        // Names are not compared here, so a repeated name keeps both members, and operator[] finds
        // the first.
        parent.members_.push_back({std::move(next_name), std::move(value)});
        return parent.members_.back().value;
    }
    bool leaf(json_value value) {
        add(std::move(value));
        return true;
    }
    bool enter(json_value container) {
        // The 32nd nested container is still accepted and the 33rd is refused.
        if (open.size() == max_depth) {
            error = "nested too deeply";
            return false;
        }
        open.push_back(&add(std::move(container)));
        return true;
    }
    bool leave() {
        open.pop_back();
        return true;
    }

    bool null() override { return leaf({}); }
    bool boolean(bool value) override { return leaf(value); }
    bool number_integer(std::int64_t value) override { return leaf(value); }
    bool number_unsigned(std::uint64_t value) override {
        // Numbers are stored as doubles, which hold every integer only up to 2^53, so larger ones
        // are capped there: 2^64 - 1 becomes 9007199254740992.
        return leaf(static_cast<std::int64_t>(std::min<std::uint64_t>(value, std::uint64_t{1} << 53)));
    }
    bool number_float(double value, const std::string&) override { return leaf(value); }
    bool string(std::string& value) override { return leaf(std::move(value)); }
    bool binary(binary_t&) override { return false; }
    bool key(std::string& name) override {
        next_name = std::move(name);
        return true;
    }
    bool start_object(std::size_t) override { return enter(json_value::object()); }
    bool end_object() override { return leave(); }
    bool start_array(std::size_t) override { return enter(json_value::array()); }
    bool end_array() override { return leave(); }
    // The library's own message quotes the text, which may hold a secret and ends up in logs.
    bool parse_error(std::size_t position, const std::string&, const nlohmann::json::exception&) override {
        error = "syntax error at byte " + std::to_string(position);
        return false;
    }

    static std::string scalar(const nlohmann::json& value) {
        return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }

    static void write(const json_value& value, std::string& out) {
        using enum json_value::value_kind;
        switch (value.kind) {
        case json_value::value_kind::null:
            out += "null";
            break;
        case flag:
            out += value.flag() ? "true" : "false";
            break;
        case integer:
            // The largest int64 rounds up to 2^63 as a double, which no longer fits the cast, so
            // the value is held to 9e18 first.
            out += scalar(static_cast<std::int64_t>(std::clamp(value.number_, -9e18, 9e18)));
            break;
        case real:
            // The library keeps a decimal point, as in "3.0", so a real is read back as a real.
            out += scalar(value.number_);
            break;
        case text:
            out += scalar(value.text_);
            break;
        case array:
            out += '[';
            for (const json_value& item : value.items_) {
                if (&item != &value.items_.front())
                    out += ',';
                write(item, out);
            }
            out += ']';
            break;
        case object:
            out += '{';
            for (const auto& member : value.members_) {
                if (&member != &value.members_.front())
                    out += ',';
                out += scalar(member.name) + ':';
                write(member.value, out);
            }
            out += '}';
            break;
        }
    }
};

json_value::json_value() = default;
// A flag is kept in number_ as 0 or 1, where flag() looks for it.
json_value::json_value(bool flag) : kind(value_kind::flag), number_(flag) {}
json_value::json_value(int number) : kind(value_kind::integer), number_(number) {}
json_value::json_value(std::int64_t number)
    : kind(value_kind::integer), number_(static_cast<double>(number)) {}
json_value::json_value(double number) : kind(value_kind::real), number_(number) {}
json_value::json_value(std::string text) : kind(value_kind::text), text_(std::move(text)) {}
// Without this overload a string literal would convert to bool in preference to std::string, and
// become a flag.
json_value::json_value(const char* text) : json_value(std::string(text)) {}
json_value::json_value(const json_value&) = default;
json_value::json_value(json_value&&) noexcept = default;
json_value& json_value::operator=(const json_value&) = default;
json_value& json_value::operator=(json_value&&) noexcept = default;
json_value::~json_value() = default;

json_value json_value::object() {
    json_value result;
    result.kind = value_kind::object;
    return result;
}

json_value json_value::object(std::initializer_list<member> members) {
    json_value result = object();
    result.members_ = members;
    return result;
}

json_value json_value::array() {
    json_value result;
    result.kind = value_kind::array;
    return result;
}

std::optional<json_value> json_value::parse(std::string_view text, std::string* error) {
    json_converter converter;
    // Text left over after the first value also fails the parse. On failure the partly built tree
    // is dropped.
    if (nlohmann::json::sax_parse(text, &converter))
        return std::move(converter.root);
    if (error)
        *error = converter.error;
    return std::nullopt;
}

std::string json_value::dump() const {
    std::string out;
    json_converter::write(*this, out);
    return out;
}

bool json_value::flag(bool fallback) const {
    return is_flag() ? number_ != 0 : fallback;
}

int json_value::integer(int fallback) const {
    using limits = std::numeric_limits<int>;
    // Clamped before the cast, which is undefined for values outside int: 3e9 reads as 2147483647.
    return is_number() ? static_cast<int>(std::clamp<double>(number_, limits::min(), limits::max()))
                       : fallback;
}

double json_value::number(double fallback) const {
    return is_number() ? number_ : fallback;
}

const json_value& json_value::operator[](std::string_view name) const {
    // One shared null stands in for every missing member, so lookups can be chained:
    // value["a"]["b"] is null even when "a" is absent or not an object.
    static const json_value missing;
    const auto found = std::ranges::find(members_, name, &member::name);
    return found == members_.end() ? missing : found->value;
}

// Replaces a member in place, so it keeps its position: setting "a" to 3 in {"a":1,"b":2} gives
// {"a":3,"b":2}. The kind is not changed, and dump writes members only for an object, so start
// from object().
json_value& json_value::set(std::string name, json_value value) {
    const auto found = std::ranges::find(members_, name, &member::name);
    if (found == members_.end())
        members_.push_back({std::move(name), std::move(value)});
    else
        found->value = std::move(value);
    return *this;
}

// Leaves the kind alone as well; start from array() for dump to write the items.
json_value& json_value::push(json_value value) {
    items_.push_back(std::move(value));
    return *this;
}

} // namespace vx
