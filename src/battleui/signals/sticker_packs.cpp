/*
 * Loads the sticker packs from the data file and keeps the player's selection among them. Figures,
 * which are named lists of coloured icons, are joined into the pictures of packs and stickers as
 * the file is read. The selection is a list of pack numbers, restored from the store at the end of
 * construction and written back by SelectPack. Those numbers are places in the file, so reordering
 * the packs there changes what a stored selection means.
 */
#include "battleui/signals/sticker_packs.h"

#include <algorithm>

#include "core/content/catalogue.h"
#include "core/safe_calculator.h"
#include "protocol/json_value.h"

namespace vx {
namespace {

constexpr const char* selection_key = "SelectedStickerPacks";
constexpr float icon_grid = 24;

// Appends to the picture rather than replacing it, so figures added later lie over earlier ones.
void add_figure(sticker_picture& to, const data_node& name, const data_node& figures) {
    const data_node figure = figures[name.text()];
    if (!figure)
        name.fail("there is no such figure");
    for (const auto& layer : figure.items()) {
        // Positions are written on a grid of 24 and stored as shares. A layer at 6, 18 with size
        // 12 becomes 0.25, 0.75 and 0.5; one without a position gets 0.5, 0.5 and 1, which centres
        // it.
        const vec3 at = layer["at"].vec3({icon_grid / 2, icon_grid / 2, icon_grid}) / icon_grid;
        to.layers.push_back({layer["icon"].text(), layer["color"].color(), ui::rect::around(at, vec2(at.z))});
    }
}

str_stickers read_pack(const data_node& from, const data_node& figures, const catalogue& items) {
    str_stickers pack{.displayname = from["name"].text()};
    if (const data_node code = from["stock"]) {
        const auto* faction = items.faction(code.text());
        // An empty key would make the pack unlimited, so a pack that names a stock must find a
        // real key. Leaving the stock out is how a pack is made unlimited.
        if (!faction || faction->sticker_key.empty())
            code.fail("no faction of this code has a stock of stickers");
        pack.base_key = faction->sticker_key;
    }
    add_figure(pack.base_pack_pic, from["mascot"], figures);
    for (const auto& each : from["stickers"].items()) {
        // The sticker starts with a copy of the pack's picture, which at this point holds the
        // mascot alone. Its own figures are laid over that.
        strct_stickers_show sticker{each["text"].text(""), pack.base_pack_pic};
        for (const auto& name : each["with"].items())
            add_figure(sticker.pic, name, figures);
        pack.list_stickers.push_back(std::move(sticker));
    }
    // Added after the stickers have taken their copies, so this face appears on the pack's tile
    // and not under every sticker.
    add_figure(pack.base_pack_pic, from["face"], figures);
    return pack;
}

} // namespace

void sticker_picture::operator()(ui::draw_list& out, const ui::rect& area) const {
    const ui::rect frame = area.square();
    for (const auto& [icon, tint, place] : layers)
        out.icon({frame.point(place.min), frame.point(place.max)}, icon, tint);
}

sticker_packs::sticker_packs(const catalogue& items, safeCalculator& store) : store(store) {
    const auto file = data_node::load(data_folder() / "battle" / "stickers.toml");
    for (const auto& each : file["pack"].items())
        list_sticker.push_back(read_pack(each, file["figures"], items));
    file.reject_unread();
    // Must follow the loading of the packs, as stored numbers are checked against how many there
    // are.
    LoadSelectedPacks();
}

// Negative numbers turn huge in the casts and fail the same checks as those past the end. The
// pointer leads into list_sticker and holds only while that list is unchanged.
const strct_stickers_show* sticker_packs::find(int pack, int sticker) const {
    if (std::size_t(pack) >= list_sticker.size())
        return nullptr;
    const auto& stickers = list_sticker[pack].list_stickers;
    return std::size_t(sticker) < stickers.size() ? &stickers[sticker] : nullptr;
}

// Refuses a number that names no pack, a ninth pack, and one already selected.
bool sticker_packs::add_to_selection(int pack) {
    if (std::size_t(pack) >= list_sticker.size() || selectedPacks.size() >= most_selected ||
        std::ranges::count(selectedPacks, pack) > 0)
        return false;
    selectedPacks.push_back(pack);
    return true;
}

// A refused pack is erased, which matters only if it was selected. With eight selected, choosing a
// ninth finds nothing to erase and leaves the selection as it was.
void sticker_packs::SelectPack(int pack) {
    if (!add_to_selection(pack))
        std::erase(selectedPacks, pack);
    SaveSelectedPacks();
}

void sticker_packs::LoadSelectedPacks() {
    const auto stored = json_value::parse(store.GetString(selection_key, ""));
    // A pack that the game does not have would fail the panel; the rest are taken as stored.
    if (stored && (*stored)["selectedPacks"].is_array()) {
        // An entry that is not a number reads as -1 and is skipped. A stored empty list counts as
        // a choice and leaves nothing selected.
        for (const auto& each : (*stored)["selectedPacks"].items())
            if (const int pack = each.integer(-1); pack >= 0 && std::size_t(pack) < list_sticker.size())
                selectedPacks.push_back(pack);
    } else {
        // The selection is still empty, so SelectPack can only add here, and it saves the result.
        // With three packs, the numbers 3 to 7 are refused and change nothing.
        for (int pack = 0; pack < int(most_selected); ++pack)
            SelectPack(pack);
    }
}

void sticker_packs::SaveSelectedPacks() {
    json_value list = json_value::array();
    for (const int pack : selectedPacks)
        list.push(pack);
    store.set_chksum(selection_key, json_value::object({{"selectedPacks", list}}).dump());
}

} // namespace vx
