/*
 * Shows the newest item of news on the home screen and leads to the inbox, a separate dialog that
 * the constructor adds to the menu's popups. attached builds the card and shows what is already
 * held. After that on_news drives it, refreshing the inbox's list and the card, and opening the
 * inbox when the news is unread.
 */
#include "menu/news/news_banner.h"

#include <algorithm>

#include "engine/ui/ui.h"
#include "menu/news/news_inbox.h"
#include "menu/ui_menu.h"
#include "online/online_services.h"

namespace vx {

using namespace ui;

news_banner::news_banner(ui_menu& menu) : menu(menu), inbox(menu.places.popups->add<news_inbox>(menu)) {
    named("news_banner").padding(14, 10).gap(6);
}

void news_banner::attached() {
    all_news& news = menu.online().news;
    auto& top = add<row>();
    top.add<icon>("news", 26, theme::accent);
    top.add<label>("اخبار").bold().one_line().grow();
    top.add<button>("open_news", "همه‌ی پیام‌ها",
                    [this, &news] {
                        inbox.open_panel_news();
                        news.chk_msg();
                    })
        .font_size(theme::caption)
        .padding(14, 4)
        .gap(6);
    // Has to exist before show_newest, which fills it and makes it visible once there is an item.
    base_msg_down = &add<column>().named("newest_news").gap(2).margin({.bottom = 4}).visible(false);
    show_newest();

    news.on_news.subscribe(*this, [this](bool unread) {
        inbox.show_list_subject();
        show_newest();
        if (unread)
            inbox.open_panel_news();
    });
}

void news_banner::show_newest() {
    // An empty list leaves the banner as it was.
    const auto& items = menu.online().news.tmp_news;
    if (items.empty())
        return;
    base_msg_down->visible(true).clear();
    base_msg_down->add<divider>().margin({.bottom = 4});
    // The whole text, in a box that scrolls when it is long; a tap on either opens the inbox.
    const auto open_inbox = [this] { inbox.open_panel_news(); };
    auto& text = base_msg_down->add<scroll>().max_height(96);
    text.on_tap = open_inbox;
    // The newest item stands last in the list. Its text is escaped because a label reads markup.
    text.add<label>(escape(items.back().subject_msg + "\n" + items.back().txt_msg), theme::caption)
        .named("txt_msg_down");
    base_msg_down->on_tap = open_inbox;
}

} // namespace vx
