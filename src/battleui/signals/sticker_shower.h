// The speech bubble beside a player's name.
#pragma once

#include "engine/ui/panel.h"

namespace vx {

struct strct_stickers_show;

class sticker_shower final : public ui::panel {
public:
    sticker_shower();

    static constexpr float period_time = 4;

    // It stays for `period_time` seconds after the last sticker, counted in whole seconds by one routine.
    void show_sticker(const strct_stickers_show& sticker, const std::string& sender);

private:
    void draw(ui::draw_list& out) const override;
    void start_timer();
    routine timer();

    float remain_time = 0;
    routine_slot showing;
};

} // namespace vx
