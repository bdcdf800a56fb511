// The sticker packs of data/battle/stickers.toml, and the player's choice among them.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/pictures.h"

namespace vx {

class catalogue;
class safeCalculator;

// Coloured icons, one over another.
struct sticker_picture {
    struct layer {
        std::string icon;
        color tint;
        ui::rect place; // in shares of the picture
    };
    std::vector<layer> layers;

    void operator()(ui::draw_list& out, const ui::rect& area) const;
};

struct strct_stickers_show {
    std::string text; // may be empty
    sticker_picture pic;
};

struct str_stickers {
    std::string displayname;
    // The setting that holds the player's stock.
    std::string base_key;
    sticker_picture base_pack_pic;
    std::vector<strct_stickers_show> list_stickers;

    bool is_unlimited() const { return base_key.empty(); }
};

class sticker_packs {
public:
    static constexpr std::size_t most_selected = 8;

    // Reads the stored selection; without one, the first packs are selected. Throws content_error.
    sticker_packs(const catalogue& items, safeCalculator& store);

    std::vector<str_stickers> list_sticker;
    // Only packs that exist, in the order of their selection.
    std::vector<int> selectedPacks;

    // Selects the pack if there is room, or takes it out of the selection.
    void SelectPack(int pack);
    // Null for numbers that name no sticker.
    const strct_stickers_show* find(int pack, int sticker) const;

private:
    void LoadSelectedPacks();
    void SaveSelectedPacks();
    bool add_to_selection(int pack);

    safeCalculator& store;
};

} // namespace vx
