// Beside a player's name: lights up while that player speaks, and mutes or unmutes them.
#pragma once

#include "engine/ui/button.h"

namespace vx {

class server_base;

class voice_btn_in_play final : public ui::button {
public:
    // `nm` is the room slot.
    voice_btn_in_play(server_base& sv, int nm);

private:
    void attached() override;
    void on_off_voice();
    void refresh();

    server_base& sv;
    const int nm;
    const bool is_mine;
    ui::icon* sign;
    double speaks_until = 0;
};

} // namespace vx
