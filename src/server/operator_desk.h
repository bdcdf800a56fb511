// What an operator does and no player can: post news, form clans, ban, and read reports. It works on the
// database alone, so the server may be running or not.
#pragma once

#include "server/storage/accounts.h"
#include "server/storage/news.h"
#include "server/storage/operations.h"

namespace vx {

enum class ban_scope { game, chat, voice };

// A player is named by account id, player code, support code, e-mail address or phone number.
// Whatever cannot be done is thrown as std::runtime_error, and changes nothing.
class operator_desk {
public:
    explicit operator_desk(storage::database& database) : database(database) {}

    // Gives the item's number. An item that has a number already is revised.
    int post_news(storage::news_item item);
    void remove_news(int number);

    // Gives the clan's id.
    std::string form_clan(const std::string& name, const std::string& owner);
    void join_clan(const std::string& clan_uid, const std::string& player);
    void leave_clan(const std::string& player);
    void disband_clan(const std::string& clan_uid);

    void ban(const std::string& player, ban_scope scope, const std::string& reason);
    // Lifts every ban.
    void pardon(const std::string& player);
    // Marks the player's chat lines as an administrator's.
    void set_admin(const std::string& player, bool is_admin);

    // One line each, newest first.
    std::string reports(storage::report_kind kind, int limit);

private:
    void change(const std::string& player,
                const std::function<void(storage::transaction&, storage::account&)>& edit);

    storage::database& database;
};

} // namespace vx
