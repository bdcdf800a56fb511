// What an operator chooses about a server. The defaults make a private one, on loopback and on free ports.
// docs/running-a-server.md describes the file.
#pragma once

#include "protocol/json_value.h"
#include "protocol/server_address.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vx {

struct mail_config {
    std::string url; // smtp:// or smtps://; empty sends mail to the outbox
    std::string from;
    std::string user;
    std::string password;
};

struct sms_config {
    std::string url;           // takes a form POST; empty sends messages to the outbox
    std::string authorization; // the value of the Authorization header
    std::string number_field = "to";
    std::string text_field = "text";
};

// Seconds since 1970.
std::int64_t system_time();

struct server_config {
    // Holds the SQLite database, the address file, the outbox, downloads and recordings.
    std::filesystem::path folder;
    std::string postgresql; // a connection address; empty uses SQLite
    // Keys the hashes of one-time codes and wraps the game servers' keys. Servers that share a database share
    // it. Empty is server.key in the folder, made at the first start.
    std::filesystem::path key_file;
    std::string key; // read from key_file when the server starts

    std::string listen = "127.0.0.1";
    std::string public_host = "127.0.0.1"; // as players reach this machine
    std::string name = "main";             // in the server list

    int web_port = 0;       // 0 takes a free port
    std::string public_url; // when a proxy stands in front; else made from public_host and web_port
    bool allow_plain_http = false;
    bool behind_proxy = false; // take the caller's address from X-Forwarded-For
    // The proxies whose X-Forwarded-For is believed, as addresses or ranges; when empty, behind_proxy means
    // one on this machine.
    std::vector<std::string> trusted_proxies;
    int max_connections = 400;
    int max_connections_per_address = 40; // the proxies in front excepted
    bool limit_loopback = true;           // false spares callers on this machine the bound per address
    // Networks (/24, /48) that still get a first code for one contact in an hour when strangers have used up
    // what those who never proved it may have: what a stranger must ask from to keep its owner out, and more
    // than the thirty that the contact may then take from strangers.
    int code_networks_per_contact = 20;
    // Requests that write, from one account in a minute: as many at once, then one each 60 / this seconds.
    // A game writes a few times a minute at most; 0 is no limit.
    int writes_per_account_minute = 60;
    std::filesystem::path tls_certificate;
    std::filesystem::path tls_key;
    std::string support_contact;              // shown on the contact page
    std::vector<std::string> forbidden_words; // in names, beside the built-in ones

    int game_port = 0;
    int max_clients = 2000;            // on each of its ports
    int half_open_per_address = 32;    // handshakes under way from one address at once
    int unregistered_per_address = 16; // connections from one address that have not registered yet
    int game_threads = 1;              // each with a port of its own, from game_port up
    int recordings_kept = 200;
    int chat_lines_per_minute = 20; // from one account: as many at once, then one each 60 / this seconds

    mail_config mail;
    sms_config sms;
    sign_in_provider_address provider;
    std::string provider_token_info_url;

    // Entries of the settings file that differ from the built-in defaults.
    json_value settings = json_value::object();

    std::function<std::int64_t()> clock = system_time;
    // What rated matches are timed by, where it differs: a game's own server keeps to the game's time.
    std::function<std::int64_t()> match_clock;
    std::int64_t match_time() const { return match_clock ? match_clock() : clock(); }

    std::string database_location() const;
    // The proxies whose X-Forwarded-For is believed: none unless behind_proxy or trusted_proxies says so.
    std::vector<std::string> proxies() const;
    std::filesystem::path address_file() const { return folder / "server-address.json"; }
    std::filesystem::path outbox() const { return folder / "outbox"; }
    std::filesystem::path downloads() const { return folder / "downloads"; }
    std::filesystem::path key_path() const { return key_file.empty() ? folder / "server.key" : key_file; }
};

// Throws std::runtime_error, naming the entry that is wrong. Relative paths start at the file's folder.
server_config read_server_config(const std::filesystem::path& file);

} // namespace vx
