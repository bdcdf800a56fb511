// The news and personal messages of the account, and which of them have been read.
#pragma once

#include "online/back_end.h"

namespace vx {

struct strct_news {
    int nm_news = 0;
    int nm_update = 0; // a higher revision makes a read item unread again
    bool is_dm = false;
    std::string subject_msg, txt_msg;
    // Each is set only with an http or https address.
    bool have_link = false, have_pic = false;
    std::string link_address, pic_address;
};

class all_news : public web_client {
public:
    using web_client::web_client;

    // Oldest first.
    std::vector<strct_news> tmp_news;
    // Cleared whenever the menu starts.
    bool msg_recived = false;
    // The list has arrived. With `true`, something in it is unread and the inbox opens by itself.
    event<bool> on_news;

    // Both do nothing once the list has arrived.
    routine get_news();
    void chk_msg();

    bool is_unread(const strct_news& item) const;
    void mark_read(const strct_news& item);
};

} // namespace vx
