/*
 * Assembles a whole server from its parts and ties their lifetimes together. Construction prepares
 * the folders and the key, loads the game data, opens the database, and brings up the relay, the
 * site and the listener. Only then are the ports known from which the public address is made and
 * written out, and the web requests are let in last. Meanwhile an announcer thread keeps the game
 * server listed in the database, and takes it off the list when the server stops.
 */
#include "server/server.h"

#include "server/account_directory.h"
#include "server/relay/relay_server.h"
#include "server/storage/credentials.h"
#include "server/storage/operations.h"
#include "server/storage/secrets.h"
#include "server/storage/witnessed.h"
#include "server/web/http_listener.h"
#include "server/web/outside.h"
#include "server/web/site.h"
#include "server/web/text_rules.h"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <condition_variable>
#include <fstream>

namespace vx {
namespace {

namespace fs = std::filesystem;
using storage::transaction;

// The result initialises the constant `config` of `parts`, so whatever has to be filled in is
// filled in here, before any other part reads it.
server_config with_folders(server_config config) {
    // The database in it holds phone numbers and e-mail addresses.
    if (fs::create_directories(config.folder))
        fs::permissions(config.folder, fs::perms::owner_all);
    fs::create_directories(config.downloads());
    // A key given in the configuration wins, and the key file is then not consulted.
    if (config.key.empty())
        config.key = storage::server_key_from(config.key_path().string());
    return config;
}

// Made at the first start and kept in the database, so that servers which share one also share these.
std::string lasting_secret(transaction& t, const std::string& name, int length) {
    // `length` counts only when the value is first made; a kept one is returned as it is, whatever
    // its length. Lookup and storing share the caller's transaction.
    if (auto kept = storage::server_value(t, name))
        return *kept;
    std::string made = storage::random_text(length, storage::alphabet::lower_case);
    storage::set_server_value(t, name, made);
    return made;
}

server_address make_address(const server_config& config, storage::database& database, int web_port) {
    server_address address{
        .web = config.public_url, .allow_plain_http = config.allow_plain_http, .provider = config.provider};
    if (address.web.empty())
        address.web = fmt::format("{}://{}:{}", config.tls_certificate.empty() ? "http" : "https",
                                  config.public_host, web_port);
    // Old records are brought to their present form in the same transaction that fetches the id
    // and keys, before the first web request is served.
    database.write([&](transaction& t) {
        storage::date_undated_tokens(t, config.clock());
        storage::rekey_reserved_names(t, web::name_key);
        storage::hash_plain_devices(t);
        address.id = lasting_secret(t, "id", 16);
        for (const auto& key : request_key_fields)
            address.keys.*key.field = lasting_secret(t, std::string("key ") + key.name, key.length);
    });
    // An address that games would refuse is the operator's to mend now, not the players' to discover.
    return server_address::from_text(address.to_text());
}

// Another program may read the file at any moment. Since the text goes to a draft beside it that
// is then renamed, a reader finds either the old file or the complete new one. The stream is a
// temporary, closed by the end of the condition and so before the rename.
void write_whole(const fs::path& path, const std::string& text) {
    const fs::path draft = path.string() + ".new";
    if (!(std::ofstream(draft) << text << std::flush))
        throw std::runtime_error("cannot write " + draft.string());
    fs::rename(draft, path);
}

// Keeps a game server in the server list for as long as it lives.
class announcer {
public:
    announcer(const server_config& config, storage::database& database, int port)
        : config(config), database(database), listed{config.public_host, port, config.name} {
        // The matches that its last run relayed went down with it.
        database.write([&](transaction& t) { storage::end_matches_of_last_run(t, listed, config.clock()); });
        // The first announcement runs on the constructing thread, so a failure here keeps the
        // server from starting, whereas later ones are only logged.
        announce();
        // Started last, when all that `repeat` uses is in place.
        thread = std::jthread([this](std::stop_token stop) { repeat(stop); });
    }

private:
    void announce() {
        database.write([&](transaction& t) {
            storage::announce_game_server(t, listed, config.clock());
            // Every running server does this for the others, so the matches of one that crashed
            // get closed although it cannot do so itself.
            storage::end_matches_of_silent_servers(t, config.clock());
        });
    }

    void repeat(std::stop_token stop) {
        // The mutex guards no data; the condition variable merely needs a lock to sleep with.
        std::mutex mutex;
        std::unique_lock lock(mutex);
        std::condition_variable_any pause;
        for (bool stopping = false; !stopping;) {
            // Yields true as soon as a stop is requested, without sitting out the period, and
            // false when the period has passed. The loop then makes one last round, which
            // withdraws the server. As `stopping` is set outside the `try`, a failed withdrawal
            // still ends the thread.
            stopping = pause.wait_for(lock, stop, std::chrono::seconds(storage::announce_period),
                                      [&] { return stop.stop_requested(); });
            try {
                if (stopping)
                    database.write([&](transaction& t) { storage::withdraw_game_server(t, listed); });
                else
                    announce();
            } catch (const std::exception& error) {
                spdlog::error("cannot update the server list: {}", error.what());
            }
        }
    }

    const server_config& config;
    storage::database& database;
    const storage::game_server listed;
    // The last member, hence the first destroyed: its destructor requests the stop and joins while
    // the database and `listed` still exist.
    std::jthread thread;
};

} // namespace

struct server::parts {
    // Members are initialised in the order of their declaration below, not of this list. The
    // address is the exception: it stays blank until the body fills it, because it needs the
    // listener's port. The callbacks capture `this`, so the object must never move. With no
    // recordings to keep, the relay gets an empty folder name.
    explicit parts(server_config chosen)
        : config(with_folders(std::move(chosen))), game(web::game_data::load(config.settings)),
          database(config.database_location()), accounts(config, database, game.settings_file),
          relay(
              {.address = config.listen,
               .port = static_cast<std::uint16_t>(config.game_port),
               .max_clients = config.max_clients,
               .half_open_per_address = config.half_open_per_address,
               .unregistered_per_address = config.unregistered_per_address,
               .threads = config.game_threads,
               .newest_app_version = static_cast<float>(game.newest_version),
               .recordings_folder = config.recordings_kept > 0 ? (config.folder / "recordings").string() : "",
               .recordings_kept = config.recordings_kept,
               .chat_lines_per_minute = config.chat_lines_per_minute},
              accounts),
          site{config, database, game, address.keys}, listener(config),
          listing(config, database, relay.port()) {
        address = make_address(config, database, listener.port());
        write_whole(config.address_file(), address.to_text());

        site.on_ally_requested = [this](const auto& from, const auto& to) { relay.ally_requested(from, to); };
        site.on_ally_accepted = [this](const auto& by, const auto& to) { relay.ally_accepted(by, to); };
        web::prepare_outside_calls();
        // Comes last, because requests may arrive from here on and need the callbacks, the address
        // and its keys.
        listener.serve([this](const web::request& asked) { return site.answer(asked); });
    }

    // Each uses only those above it, so they stop from the bottom up.
    const server_config config;
    const web::game_data game;
    storage::database database;
    account_directory accounts;
    relay_server relay;
    server_address address;
    web::site site;
    web::http_listener listener;
    announcer listing;
};

server::server(server_config config) : running(std::make_unique<parts>(std::move(config))) {}

// Defined here, where `parts` is complete, as the `unique_ptr` needs in order to delete it.
server::~server() = default;

void server::log_only_trouble() {
    // The log is one for the whole process, and may not be replaced while a server writes to it.
    static std::once_flag once;
    std::call_once(once, [] {
        // A second call would throw, since spdlog refuses to register another logger under the
        // same name.
        spdlog::set_default_logger(spdlog::stderr_logger_mt("server"));
        spdlog::set_level(spdlog::level::warn);
    });
}

const server_address& server::address() const {
    return running->address;
}

int server::web_port() const {
    return running->listener.port();
}

int server::game_port() const {
    return running->relay.port();
}

storage::database& server::database() {
    return running->database;
}

} // namespace vx
