// The news and personal messages: their subjects, beside the one that is being read.
#pragma once

#include "engine/ui/dialog.h"

namespace vx {

class all_news;
class ui_menu;
struct strct_news;

class news_inbox final : public ui::dialog {
public:
    explicit news_inbox(ui_menu& menu);

    void open_panel_news();
    // Also marks it as read.
    void show_msg(const strct_news& item);
    // Back to the subjects alone, with their read state as it is now.
    void close_msg();

private:
    void show_list_subject();
    void add_picture(ui::widget& to, const std::string& address);

    ui_menu& menu;
    all_news& news;
    ui::widget *content_all_msg, *panel_show_msg;
    std::optional<int> shown_item;
};

} // namespace vx
