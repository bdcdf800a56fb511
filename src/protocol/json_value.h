// A JSON tree with forgiving readers: a missing member, or one of another kind, reads as the fallback.
// It keeps the JSON library's heavy header in one source file.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

class json_value {
public:
    struct member;

    json_value();
    json_value(bool flag);
    json_value(int number);
    json_value(std::int64_t number);
    json_value(double number);
    json_value(std::string text);
    json_value(const char* text);
    json_value(const json_value&);
    json_value(json_value&&) noexcept;
    json_value& operator=(const json_value&);
    json_value& operator=(json_value&&) noexcept;
    ~json_value();

    static json_value object();
    static json_value object(std::initializer_list<member> members);
    static json_value array();

    // Nothing when the text is not one JSON value; `error` then receives the reason.
    static std::optional<json_value> parse(std::string_view text, std::string* error = nullptr);
    // Compact, with members in the order in which they were set.
    std::string dump() const;

    bool is_null() const { return kind == value_kind::null; }
    bool is_flag() const { return kind == value_kind::flag; }
    bool is_number() const { return kind == value_kind::integer || kind == value_kind::real; }
    bool is_text() const { return kind == value_kind::text; }
    bool is_array() const { return kind == value_kind::array; }
    bool is_object() const { return kind == value_kind::object; }

    bool flag(bool fallback = false) const;
    // Truncated, and held within the range of an int.
    int integer(int fallback = 0) const;
    double number(double fallback = 0) const;
    const std::string& text() const { return text_; }
    const std::vector<json_value>& items() const { return items_; }
    const std::vector<member>& members() const { return members_; }

    // Null when there is no such member.
    const json_value& operator[](std::string_view name) const;

    json_value& set(std::string name, json_value value);
    json_value& push(json_value value);

private:
    enum class value_kind { null, flag, integer, real, text, array, object };
    friend struct json_converter;

    value_kind kind = value_kind::null;
    double number_ = 0;
    std::string text_;
    std::vector<json_value> items_;
    std::vector<member> members_;
};

struct json_value::member {
    std::string name;
    json_value value;
};

} // namespace vx
