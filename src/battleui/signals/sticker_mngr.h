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
    // By room slot.
    std::vector<sticker_shower*> panel_show_sticker;
    cooldown_button* button = nullptr;
};

} // namespace vx
