// The speech bubble beside a player's name.
#pragma once

#include "engine/ui/panel.h"

namespace vx {

struct strct_stickers_show;

class sticker_shower final : public ui::panel {
public:
    sticker_shower();

    // It stays for a few seconds after the last sticker.
    void show_sticker(const strct_stickers_show& sticker, const std::string& sender);

private:
    void draw(ui::draw_list& out) const override;
    routine timer();

    routine_slot showing;
};

} // namespace vx
