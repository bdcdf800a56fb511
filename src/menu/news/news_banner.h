// The home screen's card with the newest item of news. It leads to the inbox, which it also opens when
// something unread arrives.
#pragma once

#include "engine/ui/panel.h"

namespace vx {

class news_inbox;
class ui_menu;

class news_banner final : public ui::panel {
public:
    explicit news_banner(ui_menu& menu);

private:
    void attached() override;
    void show_newest();

    ui_menu& menu;
    news_inbox& inbox;
    ui::widget* base_msg_down;
};

} // namespace vx
