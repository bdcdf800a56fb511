/*
 * Turns a server_address into JSON text and back, and judges the web addresses in it. from_text
 * checks as it reads and throws at the first thing wrong, so an address it returns has an id, a
 * usable base address and every key in request_key_fields. That table drives both directions: a
 * key added there is written and demanded alike. is_private_channel builds on is_web_link and
 * decides where plain HTTP will do.
 */
#include "protocol/server_address.h"

#include "protocol/json_value.h"

#include <algorithm>
#include <stdexcept>

namespace vx {

std::string server_address::to_text() const {
    json_value key_list = json_value::object();
    for (const auto& key : request_key_fields)
        key_list.set(key.name, keys.*key.field);
    json_value file = json_value::object(
        {{"id", id}, {"web", web}, {"allow_plain_http", allow_plain_http}, {"keys", std::move(key_list)}});
    // Without a client id the whole "provider" object is left out, even if its two addresses are
    // set.
    if (!provider.client_id.empty())
        file.set("provider", json_value::object({{"client_id", provider.client_id},
                                                 {"device_url", provider.device_url},
                                                 {"token_url", provider.token_url}}));
    return file.dump() + '\n';
}

server_address server_address::from_text(std::string_view text) {
    std::string error;
    const auto file = json_value::parse(text, &error);
    if (!file)
        throw std::runtime_error("not a server address file: " + error);

    server_address address{.id = (*file)["id"].text(),
                           .web = (*file)["web"].text(),
                           .allow_plain_http = (*file)["allow_plain_http"].flag()};
    while (address.web.ends_with('/'))
        address.web.pop_back();
    if (address.id.empty())
        throw std::runtime_error("the server address file has no \"id\"");
    if (!is_web_link(address.web))
        throw std::runtime_error("\"web\" must be an http or https address");
    // is_private_channel is also false for text that is no link at all, so the check above must
    // come first for this message to be true.
    if (!is_private_channel(address.web) && !address.allow_plain_http)
        throw std::runtime_error(
            "\"web\" is plain HTTP beyond this machine, which needs \"allow_plain_http\"");

    for (const auto& key : request_key_fields) {
        address.keys.*key.field = (*file)["keys"][key.name].text();
        if ((address.keys.*key.field).empty())
            throw std::runtime_error(std::string("the server address file lacks the key \"") + key.name +
                                     '"');
    }

    const json_value& provider = (*file)["provider"];
    address.provider = {provider["client_id"].text(), provider["device_url"].text(),
                        provider["token_url"].text()};
    // allow_plain_http does not stretch to the provider: both addresses must be HTTPS or on this
    // machine. Without a client id they are not checked.
    if (!address.provider.client_id.empty() &&
        !(is_private_channel(address.provider.device_url) && is_private_channel(address.provider.token_url)))
        throw std::runtime_error("the sign-in provider's addresses must use HTTPS");
    return address;
}

bool is_web_link(std::string_view url) {
    if (!url.starts_with("http://") && !url.starts_with("https://"))
        return false;
    // The first test refuses a bare scheme with no host. Taking each character as unsigned
    // matters: as a negative char, a byte from 0x80 up would count as below a blank and be
    // refused.
    return !url.ends_with("://") &&
           std::ranges::none_of(url, [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

bool is_private_channel(std::string_view url) {
    if (!is_web_link(url))
        return false;
    if (url.starts_with("https://"))
        return true;
    url.remove_prefix(std::string_view("http://").size());
    // The host and port end at the first slash, question mark or hash; with none of these, substr
    // takes all that is left.
    const std::string_view authority = url.substr(0, url.find_first_of("/?#"));
    for (std::string_view host : {"127.0.0.1", "localhost", "[::1]"}) {
        if (!authority.starts_with(host))
            continue;
        const std::string_view port = authority.substr(host.size());
        // What follows the host name must be nothing, or a colon and digits. "localhost:8080"
        // leaves ":8080" and passes; "localhost.example" leaves ".example" and does not, though it
        // starts with a local name.
        if (port.empty() || (port[0] == ':' && port.find_first_not_of("0123456789", 1) == port.npos))
            return true;
    }
    return false;
}

} // namespace vx
