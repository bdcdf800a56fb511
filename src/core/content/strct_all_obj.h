// The settings record: every setting of the game, in a fixed order. A new one holds the catalogue's defaults.
// Its JSON form is the settings file that the web host and the game server hand out.
#pragma once

#include <stdexcept>
#include <string_view>
#include <vector>

#include "core/content/setting.h"

namespace vx {

class catalogue;

struct settings_error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class strct_all_obj {
public:
    // The catalogue must outlive the record.
    explicit strct_all_obj(const catalogue& content);

    // A member that is left out or null keeps its default, and an unknown one is ignored. Throws
    // settings_error when the text is not a JSON object, or a member is not of its field's type.
    static strct_all_obj from_json(const catalogue& content, std::string_view json);
    // One line, with the members in the record's order.
    std::string to_json() const;

    const std::vector<setting>& fields() const { return all_fields; }
    // Null for a key that is not a field.
    const setting_value* find(std::string_view key) const;
    float sv_version_setting() const;

    // Takes the value as an operator would type it: 900, true, some text. Throws settings_error for an
    // unknown key, or a value that is not of the field's type.
    void set(std::string_view key, std::string_view text);

private:
    const catalogue* content;
    std::vector<setting> all_fields;
};

} // namespace vx
