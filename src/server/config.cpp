/*
 * Reads the operator's config file into a server_config and stops at the first entry that is
 * wrong. Entries are looked up by name, filled from a default where one is given, and checked for
 * range or form; a failed check is raised on the entry's own node, so that the message can name
 * it. The helpers each fill one group of fields, and read_server_config calls them before it
 * refuses whatever entries are left over.
 */
#include "server/config.h"

#include "engine/data/data_node.h"
#include "server/web/address_range.h"

#include <chrono>

namespace vx {
namespace {

namespace fs = std::filesystem;

// Both bounds are allowed: with 0 to 65535, 65535 passes and 65536 fails. The fallback goes
// through the same test, so a default outside its own range would refuse a file that leaves the
// entry out.
int in_range(const data_node& field, int fallback, int least, int most) {
    const int value = field.integer(fallback);
    if (value < least || value > most)
        field.fail("must be from " + std::to_string(least) + " to " + std::to_string(most));
    return value;
}

std::string private_url(const data_node& field) {
    std::string url = field.text();
    if (!is_private_channel(url))
        field.fail("must be an https address, or an http address on this machine");
    return url;
}

// Integers are told apart from other numbers, so that 3 stays an integer and 3.5 becomes a double.
// What is neither text, flag nor integer is left to number().
json_value setting_value(const data_node& field) {
    if (field.is_text())
        return field.text();
    if (field.is_flag())
        return field.flag();
    return field.is_integer() ? json_value(field.integer()) : json_value(double{field.number()});
}

void read_web(const data_node& web, const fs::path& base, server_config& config) {
    // A file without a port gets 8080, while a server_config made in code keeps 0 and so takes a
    // free port.
    config.web_port = in_range(web["port"], 8080, 0, 65535);
    config.public_url = web["public_url"].text("");
    config.allow_plain_http = web["allow_plain_http"].flag();
    config.behind_proxy = web["behind_proxy"].flag();
    config.trusted_proxies = web["trusted_proxies"].texts();
    // Each entry is parsed here only to test it, so that a bad range stops the start; the text
    // itself is what is kept.
    for (const std::string& each : config.trusted_proxies)
        if (!web::address_range::parse(each))
            web["trusted_proxies"].fail("holds " + each + ", which is no address or range of addresses");
    // Passing the field's present value as the fallback keeps the default in one place, the
    // declaration in server_config.
    config.max_connections = in_range(web["max_connections"], config.max_connections, 1, 100'000);
    config.max_connections_per_address =
        in_range(web["max_connections_per_address"], config.max_connections_per_address, 1, 100'000);
    config.limit_loopback = web["limit_loopback"].flag(config.limit_loopback);
    config.code_networks_per_contact =
        in_range(web["code_networks_per_contact"], config.code_networks_per_contact, 0, 100'000);
    config.writes_per_account_minute =
        in_range(web["writes_per_account_minute"], config.writes_per_account_minute, 0, 60'000);
    // Either entry alone leads in here, so both are read and neither can be given without the
    // other being asked for. An absolute path replaces base when joined to it.
    if (web["tls_certificate"] || web["tls_key"]) {
        config.tls_certificate = base / web["tls_certificate"].text();
        config.tls_key = base / web["tls_key"].text();
    }
    config.support_contact = web["support_contact"].text("");
    config.forbidden_words = web["forbidden_words"].texts();
}

void read_outside_services(const data_node& file, server_config& config) {
    if (const data_node mail = file["mail"]) {
        config.mail = {mail["url"].text(), mail["from"].text(), mail["user"].text(""),
                       mail["password"].text("")};
        if (!config.mail.url.starts_with("smtp://") && !config.mail.url.starts_with("smtps://"))
            mail["url"].fail("must start with smtp:// or smtps://");
    }
    // The right side is built before the assignment, so the two fallbacks still read the defaults
    // "to" and "text".
    if (const data_node sms = file["sms"])
        config.sms = {private_url(sms["url"]), sms["authorization"].text(""),
                      sms["number_field"].text(config.sms.number_field),
                      sms["text_field"].text(config.sms.text_field)};
    if (const data_node provider = file["provider"]) {
        config.provider = {provider["client_id"].text(), private_url(provider["device_url"]),
                           private_url(provider["token_url"])};
        config.provider_token_info_url = private_url(provider["token_info_url"]);
    }
}

} // namespace

std::int64_t system_time() {
    return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
}

std::string server_config::database_location() const {
    return postgresql.empty() ? (folder / "vantorix.sqlite").string() : postgresql;
}

// A list given by the operator wins, even when behind_proxy is false. With behind_proxy alone, the
// loopback ranges of IPv4 and IPv6 stand in for it.
std::vector<std::string> server_config::proxies() const {
    if (!trusted_proxies.empty())
        return trusted_proxies;
    return behind_proxy ? std::vector<std::string>{"127.0.0.0/8", "::1"} : std::vector<std::string>{};
}

server_config read_server_config(const fs::path& path) {
    const data_node file = data_node::load(path);
    // A bare "server.json" has an empty parent. Made absolute first, in /srv, it gives the base
    // /srv, and relative entries no longer depend on the working directory.
    const fs::path base = fs::absolute(path).parent_path();

    server_config config;
    config.folder = base / file["folder"].text("server-data");
    config.postgresql = file["postgresql"].text("");
    // Tested only when the entry is there; left out, the string stays empty and database_location
    // falls back to SQLite.
    if (file["postgresql"] && !config.postgresql.starts_with("postgresql://"))
        file["postgresql"].fail("must start with postgresql://");
    if (file["key_file"])
        config.key_file = base / file["key_file"].text();
    config.listen = file["listen"].text(config.listen);
    config.public_host = file["public_host"].text(config.public_host);
    config.name = file["name"].text(config.name);

    read_web(file["web"], base, config);
    config.game_port = in_range(file["game"]["port"], 8888, 0, 65535);
    config.max_clients = in_range(file["game"]["max_clients"], config.max_clients, 1, 4095);
    config.half_open_per_address =
        in_range(file["game"]["half_open_per_address"], config.half_open_per_address, 1, 4095);
    config.unregistered_per_address =
        in_range(file["game"]["unregistered_per_address"], config.unregistered_per_address, 1, 4095);
    config.game_threads = in_range(file["game"]["threads"], config.game_threads, 1, 64);
    // The last port in use is game_port + game_threads - 1: from 65530, six threads end at 65535
    // and pass, seven fail. Port 0 is let through because there is no first port to count from
    // yet.
    if (config.game_port > 0 && config.game_port + config.game_threads - 1 > 65535)
        file["game"]["threads"].fail("needs a port of its own for each thread, up from game.port");
    config.recordings_kept = in_range(file["game"]["recordings_kept"], config.recordings_kept, 0, 1'000'000);
    config.chat_lines_per_minute =
        in_range(file["game"]["chat_lines_per_minute"], config.chat_lines_per_minute, 0, 60'000);
    read_outside_services(file, config);
    for (const data_node& setting : file["settings"].items())
        config.settings.set(setting.key(), setting_value(setting));

    // Has to stay behind every lookup, since an entry read after it would still count as unknown
    // and be refused.
    file.reject_unread();
    return config;
}

} // namespace vx
