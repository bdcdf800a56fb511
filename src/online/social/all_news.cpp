/*
 * Downloads the account's messages once, sorts them and tells the menu whether any is unread. What
 * has been read is kept in the store under keys made from the message number, so it outlasts the
 * list. Setting msg_recived back to false is what allows another download.
 */
#include "online/social/all_news.h"

#include <algorithm>

#include "core/safe_calculator.h"

namespace vx {
namespace {

// Message 7 uses "allmsg_7" for the read mark and "allmsg_7_update" for the revision that was
// read.
std::string read_key(const strct_news& item) {
    return "allmsg_" + std::to_string(item.nm_news);
}

strct_news news_from(const json_value& record) {
    strct_news item{.nm_news = record["nm_news"].integer(),
                    .nm_update = record["nm_update"].integer(),
                    .is_dm = record["is_dm"].flag(),
                    .subject_msg = record["subject_msg"].text(),
                    .txt_msg = record["txt_msg"].text()};
    // The assignment inside the condition is meant: the flag and the address are set together, so
    // a link that is flagged but has no web address counts as no link.
    if ((item.have_link = record["have_link"].flag() && is_web_link(record["link_address"].text())))
        item.link_address = record["link_address"].text();
    if ((item.have_pic = record["have_pic"].flag() && is_web_link(record["pic_address"].text())))
        item.pic_address = record["pic_address"].text();
    return item;
}

} // namespace

routine all_news::get_news() {
    if (msg_recived)
        co_return;
    const auto request =
        host.form(web_script::news, {{"email", host.account_id()}, {"api_key", host.address.keys.news}});
    const json_value record = json_of(co_await host.send(request));
    if (!record["list_news"].is_array())
        co_return;

    tmp_news.clear();
    for (const json_value& item : record["list_news"].items())
        tmp_news.push_back(news_from(item));
    std::ranges::stable_sort(tmp_news, {}, &strct_news::nm_news);
    msg_recived = true;
    on_news(std::ranges::any_of(tmp_news, [this](const strct_news& item) { return is_unread(item); }));
}

void all_news::chk_msg() {
    run(get_news());
}

// A message read at revision 2 turns unread when revision 3 arrives.
bool all_news::is_unread(const strct_news& item) const {
    return store.GetInt(read_key(item), 0) != 1 ||
           store.GetInt(read_key(item) + "_update", 0) < item.nm_update;
}

void all_news::mark_read(const strct_news& item) {
    store.set_chksum(read_key(item), 1, false);
    store.set_chksum(read_key(item) + "_update", item.nm_update);
}

} // namespace vx
