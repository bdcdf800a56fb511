// Map markers for the player's team: the button and tray that send them, and those that arrive.
#pragma once

#include "engine/scene.h"

namespace vx {

class cooldown_button;
class ui_mngr;
struct strct_pointer;

class pointer_mngr final : public component {
public:
    explicit pointer_mngr(ui_mngr& hud) : hud(hud) {}

    void send_pointer(const strct_pointer& marker);

private:
    void awake() override;
    void create_list_pointer();
    void show_pointer(const strct_pointer& marker);

    ui_mngr& hud;
    cooldown_button* button = nullptr;
};

} // namespace vx
