// What every model's recipe can draw on: the kits, the named paints, and each faction's skins.
#pragma once

#include <map>
#include <optional>

#include "core/art/shape_script.h"
#include "engine/data/data_node.h"
#include "engine/graphics/mesh_builder.h"

namespace vx {

class model_stock {
public:
    // Reads palettes.toml and kits/ in the folder.
    explicit model_stock(const std::filesystem::path& models);

    // Null when there is none.
    const shape_script* kit(std::string_view name) const;
    // A named paint, or "#rrggbb".
    std::optional<brush> paint(std::string_view name) const;
    std::optional<vx::skin> skin(std::string_view name) const;
    // The skins of one class of model ("ground", "ship"...). An unknown faction has the common ones.
    std::vector<vx::skin> skins(std::string_view faction, std::string_view model_class) const;
    bool has_faction(std::string_view code) const { return bool(factions[code]); }

private:
    std::map<std::string, shape_script, std::less<>> kits;
    std::map<std::string, brush, std::less<>> paints;
    std::map<std::string, vx::skin, std::less<>> named_skins;
    data_node factions;
};

// The TOML files directly in a folder, in alphabetical order.
std::vector<data_node> load_recipe_files(const std::filesystem::path& folder);

} // namespace vx
