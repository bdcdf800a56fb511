/*
 * Reads, posts, revises and removes news items inside the caller's transaction. Numbers for new
 * items come from a counter in server_values, kept apart from the news rows, so the counter and
 * the inserted row are committed or undone together.
 */
#include "server/storage/news.h"

#include "server/storage/operations.h"

namespace vx::storage {

std::vector<news_item> news_for(transaction& t, std::string_view username) {
    using text = std::string;
    // The types after news_item follow the order of both the select list and the struct's fields,
    // so change all three together.
    return t.records<news_item, int, int, text, text, text, text, text>(
        "select number, revision, addressee, subject, body, link, picture from news "
        "where addressee = '' or addressee = ? order by number desc limit 50",
        username);
}

int post_news(transaction& t, const news_item& item) {
    if (item.number != 0) {
        // The addressee is not updated: a revision stays with the item's first readers.
        const auto changed =
            t.execute("update news set revision = revision + 1, subject = ?, body = ?, link = ?, "
                      "picture = ? where number = ?",
                      item.subject, item.body, item.link, item.picture, item.number);
        return changed > 0 ? item.number : 0;
    }
    // Games remember what was read by number, so a removed item's number is never given out again.
    const int number = std::stoi(server_value(t, "last_news_number").value_or("0")) + 1;
    // With 7 stored, the new item becomes 8; with nothing stored, 1.
    set_server_value(t, "last_news_number", std::to_string(number));
    t.execute("insert into news values (?, 1, ?, ?, ?, ?, ?)", number, item.addressee, item.subject,
              item.body, item.link, item.picture);
    return number;
}

bool remove_news(transaction& t, int number) {
    return t.execute("delete from news where number = ?", number) > 0;
}

} // namespace vx::storage
