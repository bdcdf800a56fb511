// The widgets of the start-up scene. Buttons that act on the data file are left for its owner to connect.
#pragma once

#include "engine/ui/ui.h"

namespace vx {

class start_up_view final : public ui::chained<start_up_view> {
public:
    ui::label *txt_version, *txt_download_percent, *txt_status_time;
    ui::progress_bar* sld;
    ui::button *btn_download, *btn_pause, *btn_ignore;
    // The links and the way out, for when the scene waits for the player.
    ui::row* side_buttons;
    ui::dialog* panel_update;

private:
    void attached() override;
    void add_status();
    void add_side_buttons();
    void add_update_panel();
};

} // namespace vx
