/*
 * Keeps the values of the settings as a copy of the catalogue's list. The catalogue's find_setting
 * turns a key into a place in that list, so the fields must keep the catalogue's order and number.
 * Values from a settings file and from an operator both go through assign, which holds them to the
 * type of the field, and to_json writes them back in order.
 */
#include "core/content/strct_all_obj.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/content/catalogue.h"

namespace vx {
namespace {

using json = nlohmann::json;

// The alternative held by the field decides what is accepted, and the new value has the same one,
// so a field cannot change its type.
void assign(setting& field, const json& given) {
    const auto expect = [&](bool holds, std::string_view what) {
        if (!holds)
            throw settings_error(fmt::format("the setting \"{}\" must be {}", field.key, what));
    };
    // NaN stands for anything that is not a number. It fails the comparisons below, so no separate
    // type test is needed.
    const double number = given.is_number() ? given.get<double>() : std::nan("");
    if (std::holds_alternative<float>(field.value)) {
        // Checked before the cast, because a double beyond the range of float has no defined
        // conversion.
        expect(std::abs(number) <= std::numeric_limits<float>::max(), "a number");
        field.value = float(number);
    } else if (std::holds_alternative<int>(field.value)) {
        // 900.0 counts as whole, 7.5 does not, since its truncation is 7.
        expect(std::abs(number) <= std::numeric_limits<int>::max() && number == std::trunc(number),
               "a whole number");
        field.value = int(number);
    } else if (std::holds_alternative<bool>(field.value)) {
        expect(given.is_boolean(), "true or false");
        field.value = given.get<bool>();
    } else {
        expect(given.is_string(), "a text");
        field.value = given.get<std::string>();
    }
}

std::string json_text(const std::string& text) {
    // Bytes that are not valid UTF-8 are replaced; by default dump would throw.
    return json(text).dump(-1, ' ', false, json::error_handler_t::replace);
}

// A float keeps its shortest form: 7.4, not 7.400000095367432.
std::string json_text(auto number_or_flag) {
    return fmt::format("{}", number_or_flag);
}

} // namespace

strct_all_obj::strct_all_obj(const catalogue& content) : content(&content), all_fields(content.settings()) {}

strct_all_obj strct_all_obj::from_json(const catalogue& content, std::string_view text) {
    // With exceptions off, broken text gives a discarded value, which is not an object and so
    // fails the next test.
    const auto parsed = json::parse(text, nullptr, false);
    if (!parsed.is_object())
        throw settings_error("the settings are not a JSON object");
    strct_all_obj record(content);
    for (const auto& [key, value] : parsed.items())
        if (const int place = content.find_setting(key); place >= 0 && !value.is_null())
            assign(record.all_fields[place], value);
    return record;
}

std::string strct_all_obj::to_json() const {
    std::string text = "{";
    for (const auto& field : all_fields) {
        // The get relies on optional fields holding texts; any other type would throw here.
        if (field.optional && std::get<std::string>(field.value).empty())
            continue;
        if (text.size() > 1)
            text += ',';
        text += json_text(field.key) + ':';
        text += std::visit([](const auto& value) { return json_text(value); }, field.value);
    }
    return text + '}';
}

const setting_value* strct_all_obj::find(std::string_view key) const {
    const int place = content->find_setting(key);
    return place < 0 ? nullptr : &all_fields[place].value;
}

float strct_all_obj::sv_version_setting() const {
    // get_if gives null for a null pointer as well as for another type, so both cases end in 0.
    const auto* version = std::get_if<float>(find("sv_version_setting"));
    return version ? *version : 0;
}

void strct_all_obj::set(std::string_view key, std::string_view text) {
    const int place = content->find_setting(key);
    if (place < 0)
        throw settings_error(fmt::format("there is no setting \"{}\"", key));
    auto& field = all_fields[place];
    // A text field takes the words as typed, without quotes, so 900 stays a text there. For other
    // types the words are parsed as JSON, and what does not parse is refused by assign.
    assign(field,
           std::holds_alternative<std::string>(field.value) ? json(text) : json::parse(text, nullptr, false));
}

} // namespace vx
