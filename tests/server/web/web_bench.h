// Speaks to a back end over real HTTP, as a game or an attacker would.
#pragma once

#include "protocol/web_api.h"
#include "server/server.h"
#include "server/storage/test_database.h"
#include "support/scratch_folder.h"

#include <gmock/gmock.h>

#include <atomic>
#include <map>

namespace vx {

using text_map = std::map<std::string, std::string>;

struct web_answer {
    int status = 0; // 0 without an answer
    std::string body;

    json_value operator[](std::string_view member) const {
        return json_value::parse(body).value_or(json_value())[member];
    }
};

struct test_player {
    std::string id;
    std::string token;
};

struct web_caller {
    // Adds the script's request key, and sends the fields in the way that the game does.
    web_answer call(const std::string& script, text_map fields, const text_map& headers = {}) const;
    web_answer call_as(const test_player& player, const std::string& script, const text_map& fields) const;
    web_answer operation(const test_player& player, const std::string& stuff, text_map fields = {},
                         const std::string& match = "") const;
    web_answer report(const test_player& player, const std::string& stuff, const std::string& match,
                      text_map figures = {}) const;
    test_player guest(const std::string& name) const;

    server_address address;
    std::string trusted_certificate;
};

struct web_bench : testing::Test, web_caller {
    web_bench() { start(); }
    // Again, after a change of `config`.
    void start();

    std::string proof_of(const std::string& contact);
    test_player member(const std::string& email, const std::string& phone = "");
    int record(const test_player& player, const std::string& member) const {
        return operation(player, web_operation::player_record)[member].integer(-1);
    }

    scratch_folder folder;
    std::atomic<std::int64_t> now = 1'800'000'000;
    server_config config = config_with_empty_database(folder.path);
    std::optional<server> running;
};

// Answers every POST with one text, and keeps the last request's form.
class stand_in_service {
public:
    stand_in_service();
    ~stand_in_service();

    std::string url;
    std::string answer;
    text_map received;

private:
    struct listener;
    std::unique_ptr<listener> running;
};

} // namespace vx
