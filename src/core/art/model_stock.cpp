/*
 * Loads what recipes share, namely kits, paints and skins, and answers lookups by name. The
 * constructor reads the kits, then the palettes, and checks the factions' skin lists last, because
 * that check looks the names up among the skins already read. Lookups of a kit, paint or skin
 * report a missing name with an empty result, while a wrong skin list throws.
 */
#include "core/art/model_stock.h"

#include <algorithm>
#include <charconv>

namespace vx {

std::vector<data_node> load_recipe_files(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> paths;
    for (const auto& file : std::filesystem::directory_iterator(folder))
        if (file.path().extension() == ".toml")
            paths.push_back(file.path());
    // A directory iterator gives files in no particular order, so sorting makes the load order,
    // and thus which of two duplicates is reported, the same everywhere.
    std::ranges::sort(paths);
    std::vector<data_node> files;
    for (const auto& path : paths)
        files.push_back(data_node::load(path));
    return files;
}

model_stock::model_stock(const std::filesystem::path& models) {
    for (const auto& file : load_recipe_files(models / "kits"))
        for (const auto& each : file.items())
            if (!kits.emplace(each.key(), shape_script::parse(each)).second)
                each.fail("there is already a kit of this name");

    const auto palettes = data_node::load(models / "palettes.toml");
    // A paint is either plain text, read as a colour, or a table with a tint, white by default,
    // and a source. The chosen word is cast straight to the enum, so the list must keep the enum's
    // order.
    for (const auto& each : palettes["paints"].items())
        paints[each.key()] = each.is_text()
                                 ? brush{each.color()}
                                 : brush{each["tint"].color(rgb(0xffffff)),
                                         vx::paint(each["from"].choice(
                                             {"fixed", "primary", "secondary", "trim", "glow", "glass"}))};
    for (const auto& each : palettes["skins"].items())
        named_skins[each.key()] = {
            each["name"].text(), each["primary"].color(), each["secondary"].color(),
            each["pattern"]
                ? pattern(each["pattern"].choice({"plain", "blotches", "splinter", "stripes", "digital"}))
                : pattern::plain};
    factions = palettes["factions"];
    // The result is dropped on purpose: the call makes an unknown skin or an empty list fail at
    // loading, and reads the lists before reject_unread looks for leftovers.
    for (const auto& faction : factions.items())
        for (const auto& model_class : faction.items())
            skins(faction.key(), model_class.key());
    palettes.reject_unread();
}

// The pointer leads into the stock's own map and lasts as long as the stock.
const shape_script* model_stock::kit(std::string_view name) const {
    const auto found = kits.find(name);
    return found == kits.end() ? nullptr : &found->second;
}

std::optional<brush> model_stock::paint(std::string_view name) const {
    // All six characters must be hex digits: "#0080ff" is a colour, but for "#0080fg" from_chars
    // stops early and the text is looked up as a name instead.
    if (std::uint32_t hex = 0;
        name.size() == 7 && name[0] == '#' &&
        std::from_chars(name.data() + 1, name.data() + 7, hex, 16).ptr == name.data() + 7)
        return brush{rgb(hex)};
    const auto found = paints.find(name);
    return found == paints.end() ? std::nullopt : std::optional(found->second);
}

std::optional<skin> model_stock::skin(std::string_view name) const {
    const auto found = named_skins.find(name);
    return found == named_skins.end() ? std::nullopt : std::optional(found->second);
}

std::vector<skin> model_stock::skins(std::string_view faction, std::string_view model_class) const {
    const auto own = factions[faction][model_class];
    // The common list stands in for a class the faction lacks; the two are never merged.
    const auto names = own ? own : factions["common"][model_class];
    std::vector<vx::skin> all;
    for (const auto& name : names.items()) {
        const auto found = skin(name.text());
        if (!found)
            name.fail("there is no such skin");
        all.push_back(*found);
    }
    if (all.empty())
        names.fail("must name at least one skin");
    return all;
}

} // namespace vx
