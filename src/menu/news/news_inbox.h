// The news and personal messages: their subjects, beside the one that is being read.
#pragma once

#include "engine/ui/dialog.h"
#include "engine/ui/theme.h"

namespace vx {

class all_news;
class ui_menu;
struct strct_news;

class news_inbox final : public ui::dialog {
public:
    explicit news_inbox(ui_menu& menu);

    void open_panel_news();
    // Shows one item; a row's tap also marks it read.
    void show_msg(const strct_news& item);
    // Back to the subjects alone, with their read state as it is now.
    void close_msg();
    // Rebuilds the subjects with their read state.
    void show_list_subject();

private:
    void add_picture(ui::widget& to, const std::string& address);
    void open_url();

    ui_menu& menu;
    all_news& news;
    ui::widget *content_all_msg, *panel_show_msg;
    std::optional<int> shown_item;
    // What the link button opens: the last item's link that had one, else the maker's web site.
    std::string link;
    // The picture the frame held last.
    std::optional<std::string> render_pic;
    // Subjects of unread and of read items.
    static constexpr color color_normal = ui::theme::text, color_viewed = ui::theme::muted;
};

} // namespace vx
