// Stickers: the button and tray that send them, the player's stocks, and a bubble for each player.
#pragma once

#include "battleui/signals/sticker_packs.h"
#include "engine/scene.h"

namespace vx {

class cooldown_button;
class sticker_shower;
class ui_mngr;
struct strct_sticker;

class sticker_mngr final : public component {
public:
    explicit sticker_mngr(ui_mngr& hud);

    // Without it, stickers are only shown.
    void add_button();
    // A player's place: the first and the third of four in a room of two, else the player's own.
    sticker_shower* bubble_of(int slot) const;

private:
    void awake() override;
    void create_base_list_stickers();
    void create_list_stickers(int pack);
    void add_tile(ui::widget& to, std::string name, const str_stickers& pack, const strct_stickers_show& face,
                  ui::action on_tap) const;
    void send_sticker(int pack, int sticker);
    void show_sticker(const strct_sticker& sent, int slot);
    bool in_stock(const str_stickers& pack) const;

    ui_mngr& hud;
    sticker_packs packs;
    // By place: four of them, or one for each player of a larger room. In a room of two the second and the
    // fourth have no player beside them, and no bubble.
    std::vector<sticker_shower*> panel_show_sticker;
    cooldown_button* button = nullptr;
};

} // namespace vx
