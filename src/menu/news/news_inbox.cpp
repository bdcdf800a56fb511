/*
 * Lists the subjects in one column and shows the chosen item in a panel beside it.
 * show_list_subject makes the rows, a row's tap calls show_msg and marks the item read, and
 * close_msg empties the panel and rebuilds the rows. shown_item ties these together: it holds the
 * number of the open item, is empty when none is open, and decides whether a downloaded picture
 * may still appear.
 */
#include "menu/news/news_inbox.h"

#include "core/safe_calculator.h"
#include "engine/device/link_opener.h"
#include "engine/ui/ui.h"
#include "engine/world.h"
#include "menu/ui_menu.h"
#include "online/online_services.h"

namespace vx {

using namespace ui;

news_inbox::news_inbox(ui_menu& menu)
    : dialog(
          "news", "اخبار و پیام‌ها", [this] { hide(); }, 1060),
      menu(menu), news(menu.online().news) {
    frame().height(600);
    auto& sides = body().add<row>().grow().align_items(align::stretch).gap(14).margin({.bottom = 6});
    content_all_msg = &sides.add<scroll>().width(360).gap(6);
    panel_show_msg = &sides.add<panel>(surface::well).named("news_item").grow().padding(18, 14);
    hide();
}

void news_inbox::open_panel_news() {
    // Closing first drops an item left open last time and rebuilds the rows, so the inbox opens on
    // a current list.
    close_msg();
    show();
    frame().pop_in();
}

void news_inbox::show_list_subject() {
    content_all_msg->clear();
    // Backwards, because the newest item is last in tmp_news.
    for (auto item = news.tmp_news.rbegin(); item != news.tmp_news.rend(); ++item) {
        const bool unread = news.is_unread(*item);
        auto& line =
            content_all_msg->add<panel>(surface::card).named("news_" + std::to_string(item->nm_news));
        line.arrange_as(flow::row).min_size(0, 56).padding(12, 6);
        // A row's tap opens its item and marks it read; the rows show it once the item is closed.
        line.on_tap = [this, chosen = *item] {
            // Works on the row's own copy of the item, which stays valid when tmp_news changes.
            show_msg(chosen);
            news.mark_read(chosen);
        };
        line.add<icon>(item->is_dm ? "mail" : "news", 24, theme::muted);
        line.add<label>(escape(item->subject_msg) + (item->is_dm ? " (پیغام شخصی) " : ""), 18)
            .tint(unread ? color_normal : color_viewed)
            .grow();
        if (unread)
            line.add<image>(theme::danger, 6).named("alert_point").size(12);
    }
}

void news_inbox::show_msg(const strct_news& item) {
    // Set before add_picture, which reads it to know whose download it starts.
    shown_item = item.nm_news;
    panel_show_msg->clear();
    panel_show_msg->show();
    auto& head = panel_show_msg->add<row>();
    head.add<widget>().grow();
    head.add<button>("close_msg", "", [this] { close_msg(); }).icon("close", 22).quiet();
    auto& page = panel_show_msg->add<scroll>().grow();
    if (item.have_pic)
        add_picture(page, item.pic_address);
    page.add<label>(escape(item.subject_msg + "\n" + item.txt_msg)).named("txt_msg");
    if (item.have_link) {
        // The button reads this at the tap. The panel was cleared above, so no button of an
        // earlier item is left to open the wrong link.
        link = item.link_address;
        panel_show_msg->add<button>("btn_show_link", "باز کردن پیوند", [this] { open_url(); })
            .icon("link", 22)
            .primary();
    }
}

void news_inbox::close_msg() {
    // From here on a late download no longer matches and is dropped.
    shown_item.reset();
    panel_show_msg->clear();
    panel_show_msg->hide();
    show_list_subject();
}

void news_inbox::open_url() {
    // The button exists only for an item with have_link, so link_web serves when that item's
    // link_address is empty.
    world().service<link_opener>().open(
        link.empty() ? world().service<safeCalculator>().GetString("link_web", "") : link);
}

// The frame shows the picture it held last until the item's own arrives; a failed download leaves it so. A
// download lands only while its own item is open, so that an item never shows another item's late picture.
void news_inbox::add_picture(widget& to, const std::string& address) {
    auto& base_msg_pic = to.add<stack>().named("base_msg_pic").height(230);
    if (render_pic)
        base_msg_pic.add<picture>(*render_pic).named("render_pic");
    const int item = *shown_item;
    world().service<http_client>().send(base_msg_pic, http_request::get(address),
                                        [this, &base_msg_pic, item](http_reply reply) {
                                            // If the picture was asked for by item 7 and 9 is now
                                            // open, 9 differs from 7 and the reply is dropped;
                                            // with nothing open, the empty optional differs from 7
                                            // as well.
                                            if (!reply.ok() || shown_item != item)
                                                return;
                                            // Stored before the frame is refilled, since the new
                                            // picture is made from it.
                                            render_pic = std::move(reply.body);
                                            base_msg_pic.clear();
                                            base_msg_pic.add<picture>(*render_pic).named("render_pic");
                                        });
}

} // namespace vx
