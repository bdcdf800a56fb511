#include "menu/news/news_inbox.h"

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
    close_msg();
    show();
    frame().pop_in();
}

void news_inbox::show_list_subject() {
    content_all_msg->clear();
    for (auto item = news.tmp_news.rbegin(); item != news.tmp_news.rend(); ++item) {
        const bool unread = news.is_unread(*item);
        auto& line =
            content_all_msg->add<panel>(surface::card).named("news_" + std::to_string(item->nm_news));
        line.arrange_as(flow::row).min_size(0, 56).padding(12, 6);
        line.highlight(shown_item == item->nm_news ? theme::accent : theme::none);
        line.on_tap = [this, chosen = *item] { show_msg(chosen); };
        line.add<icon>(item->is_dm ? "mail" : "news", 24, unread ? theme::accent : theme::muted);
        line.add<label>(escape(item->subject_msg) + (item->is_dm ? " (پیغام شخصی) " : ""), 18)
            .bold(unread)
            .tint(unread ? theme::text : theme::muted)
            .grow();
        if (unread)
            line.add<image>(theme::danger, 6).named("alert_point").size(12);
    }
}

void news_inbox::show_msg(const strct_news& item) {
    panel_show_msg->clear();
    panel_show_msg->show();
    auto& head = panel_show_msg->add<row>();
    head.add<label>(escape(item.subject_msg)).heading().tint(theme::accent).grow();
    head.add<button>("close_msg", "", [this] { close_msg(); }).icon("close", 22).quiet();
    auto& page = panel_show_msg->add<scroll>().grow();
    if (item.have_pic)
        add_picture(page, item.pic_address);
    page.add<label>(escape(item.txt_msg));
    if (item.have_link) {
        const auto open_url = [this, link = item.link_address] { world().service<link_opener>().open(link); };
        panel_show_msg->add<button>("btn_show_link", "باز کردن پیوند", open_url).icon("link", 22).primary();
    }
    news.mark_read(item);
    shown_item = item.nm_news;
    show_list_subject();
}

void news_inbox::close_msg() {
    shown_item.reset();
    panel_show_msg->clear();
    panel_show_msg->hide();
    show_list_subject();
}

// The frame owns the download, so a late picture never lands under another item.
void news_inbox::add_picture(widget& to, const std::string& address) {
    auto& frame = to.add<stack>().height(230);
    frame.add<spinner>().anchored(anchor::center);
    world().service<http_client>().send(frame, http_request::get(address), [&frame](http_reply reply) {
        frame.clear();
        frame.visible(reply.ok()).add<picture>(std::move(reply.body)).named("render_pic");
    });
}

} // namespace vx
