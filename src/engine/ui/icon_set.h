// The drawn icons of data/icons/, as outlines that can be filled in at any size. The path language is
// described at the top of data/icons/interface.toml.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/math.h"

namespace vx {
class data_node;
}

namespace vx::ui {

class icon_set {
public:
    // Every file of data/icons/. Throws content_error.
    static icon_set load();
    void add(const data_node& file);

    bool has(const std::string& name) const { return icons.contains(name); }
    std::vector<std::string> names() const;
    // `side` rows of `side` bytes of coverage. An unknown name gives a blank.
    std::vector<std::uint8_t> coverage(const std::string& name, int side) const;

    struct layer {
        std::vector<std::vector<vec2>> paths;
        bool filled = false;
        float stroke = 0; // width
        float ink = 1;    // 0 rubs out
    };

private:
    std::map<std::string, std::vector<layer>> icons;
};

} // namespace vx::ui
