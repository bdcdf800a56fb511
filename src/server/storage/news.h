// News for everyone, and personal messages.
#pragma once

#include "server/storage/database.h"

namespace vx::storage {

struct news_item {
    int number = 0;
    int revision = 0;
    std::string addressee; // an account id; empty for everyone
    std::string subject;
    std::string body;
    std::string link;
    std::string picture;
};

// The newest items that this account may see.
std::vector<news_item> news_for(transaction& t, std::string_view username);
// Number 0 posts a new item; another number revises that item, so that it shows as unread again.
// Gives the item's number, or 0 when there is no such item.
int post_news(transaction& t, const news_item& item);
bool remove_news(transaction& t, int number);

} // namespace vx::storage
