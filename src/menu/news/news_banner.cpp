#include "menu/news/news_banner.h"

#include <algorithm>

#include "engine/ui/ui.h"
#include "menu/news/news_inbox.h"
#include "menu/ui_menu.h"
#include "online/online_services.h"

namespace vx {

using namespace ui;

namespace {

// About three lines of the card.
std::string opening_of(const std::string& text) {
    constexpr std::size_t letters = 110;
    std::u32string kept = decode_utf8(text);
    std::ranges::replace(kept, U'\n', U' ');
    if (kept.size() > letters)
        kept = kept.substr(0, std::min(letters, kept.rfind(U' ', letters))) + U'…';
    return encode_utf8(kept);
}

} // namespace

news_banner::news_banner(ui_menu& menu) : menu(menu), inbox(menu.places.popups->add<news_inbox>(menu)) {
    named("news_banner").padding(14, 10).gap(6);
}

void news_banner::attached() {
    all_news& news = menu.online().news;
    auto& top = add<row>();
    top.add<icon>("news", 26, theme::accent);
    top.add<label>("اخبار").bold().one_line().grow();
    auto& open = top.add<button>("open_news", "همه‌ی پیام‌ها",
                                 [this, &news] {
                                     inbox.open_panel_news();
                                     news.chk_msg();
                                 })
                     .font_size(theme::caption)
                     .padding(14, 4)
                     .gap(6);
    base_msg_down = &add<column>().named("newest_news").gap(2).margin({.bottom = 4});
    show_newest();

    news.on_news.subscribe(*this, [this](bool unread) {
        show_newest();
        if (unread || inbox.visible())
            inbox.open_panel_news();
    });
    each_frame([&open, &news] {
        open.selected(std::ranges::any_of(news.tmp_news, [&](auto& item) { return news.is_unread(item); }));
    });
}

void news_banner::show_newest() {
    const auto& items = menu.online().news.tmp_news;
    base_msg_down->visible(!items.empty()).clear();
    if (items.empty())
        return;
    base_msg_down->add<divider>().margin({.bottom = 4});
    base_msg_down->add<label>(escape(items.back().subject_msg)).bold().tint(theme::accent).may_elide();
    base_msg_down->add<label>(escape(opening_of(items.back().txt_msg)), theme::caption);
    base_msg_down->on_tap = [this, newest = items.back()] {
        inbox.open_panel_news();
        inbox.show_msg(newest);
    };
}

} // namespace vx
