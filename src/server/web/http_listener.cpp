/*
 * Joins the HTTP library to one answer function that knows nothing of it. The constructor binds
 * the port, and serve then installs the handlers and starts the listening thread, so it may be
 * called only once. Each request meets body_refusal before its body is read; GET and HEAD are
 * answered right there, while POST and DELETE go on to routes that read the body first. Both ways
 * end in the same `respond`, which translates the request, waits for one of the script turns and
 * turns the reply into a response.
 */
#include "server/web/http_listener.h"

#include "protocol/contacts.h"
#include "server/config.h"
#include "server/web/address_range.h"
#include "server/web/guarded_server.h"
#include "server/web/text_rules.h"

#include <spdlog/spdlog.h>

namespace vx::web {
namespace {

// The largest honest body is an error report with its stack trace.
constexpr std::size_t max_body = 64 * 1024;

// The headers are copied first, because the caller's address and the kind of body are both read
// from them.
request translate(const httplib::Request& in, const std::string& body,
                  const std::vector<address_range>& proxies) {
    request out{.method = in.method, .path = clean_text(in.path), .peer = in.remote_addr};
    for (const auto& [name, value] : in.headers)
        out.headers[lower_case(name)] = clean_text(value);
    out.peer = forwarded_caller(in.remote_addr, out.header("X-Forwarded-For"), proxies);

    // The query's fields go in before the body's, and the final emplace keeps the first of a name.
    // With stuff=a in the query and stuff=b in the body, the scripts see a.
    httplib::Params fields = in.params;
    if (out.header("Content-Type").starts_with("application/json")) {
        // A body that is not valid JSON counts as an empty value, so the request goes on with its
        // query alone.
        const json_value object = json_value::parse(body).value_or(json_value());
        for (const auto& [name, value] : object.members())
            fields.emplace(name, value.is_number() ? value.dump() : value.text());
    } else {
        httplib::detail::parse_query_text(body, fields);
    }
    for (const auto& [name, value] : fields)
        out.fields.emplace(name, clean_text(value));
    return out;
}

// The library applies a request's ranges to whatever is sent, without checking them against its length.
httplib::Ranges& ranges_of(const httplib::Request& in) {
    // Handlers get the request as const, yet the library reads the ranges from it when it sends
    // the response, so they have to be changed in place.
    return const_cast<httplib::Request&>(in).ranges;
}

void send_file(const reply& answer, const httplib::Ranges& asked, const httplib::Request& in,
               httplib::Response& out) {
    const auto size = static_cast<ssize_t>(std::filesystem::file_size(answer.file));
    out.set_header("Accept-Ranges", "bytes");
    // Only a single range is honoured. For several, the ranges stay cleared and the whole file
    // goes out with status 200.
    if (asked.size() == 1) {
        // The library gives "-500" as first -1 and last 500. For a file of 1000 bytes, first
        // becomes 500 and last is reset to -1, which the next step turns into 999. For a file of
        // 300 bytes, first stops at 0.
        auto [first, last] = asked.front();
        if (first < 0)
            first = std::max<ssize_t>(0, size - std::exchange(last, -1));
        last = last < 0 ? size - 1 : std::min(last, size - 1);
        // Catches a start at or beyond the end: "1000-" of 1000 bytes gives 1000 and 999. Any
        // range of an empty file ends here too.
        if (first > last) {
            out.status = 416;
            out.set_header("Content-Range", "bytes */" + std::to_string(size));
            return;
        }
        // Hands the checked range back to the library, which cuts the content to it.
        ranges_of(in) = {{first, last}};
        out.status = 206;
    }
    if (size == 0)
        return;

    // Shared, because the provider is copied and is called after this function has returned.
    auto file = std::make_shared<std::ifstream>(answer.file, std::ios::binary);
    out.set_content_provider(size, answer.content_type,
                             [file](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                 char chunk[16 * 1024];
                                 // One call sends at most 16 KiB; the library calls again with a
                                 // later offset until all is sent. A failed read or write returns
                                 // false and ends the transfer.
                                 length = std::min(length, sizeof chunk);
                                 return file->seekg(offset).read(chunk, length) && sink.write(chunk, length);
                             });
}

// 0 for a body that may be read. The library bounds neither a chunked body nor an unpacked one.
int body_refusal(const httplib::Request& in) {
    if (in.has_header("Content-Encoding") || in.is_multipart_form_data())
        return 415;
    // A POST must state its length. A DELETE without one passes, as the missing length then reads
    // as 0.
    if (in.has_header("Transfer-Encoding") || (in.method == "POST" && !in.has_header("Content-Length")))
        return 411;
    if (in.get_header_value<std::uint64_t>("Content-Length") > max_body)
        return 413;
    return in.method == "GET" || in.method == "HEAD" || in.method == "POST" || in.method == "DELETE" ? 0
                                                                                                     : 405;
}

} // namespace

http_listener::http_listener(const server_config& config) : server(std::make_unique<guarded_server>(config)) {
    for (const std::string& each : config.proxies())
        if (const auto range = address_range::parse(each))
            proxies.push_back(*range);
    // The library's own options would let a second server share a busy port.
    server->set_socket_options([this](socket_t opened) {
        const int yes = 1;
        setsockopt(opened, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        socket = opened;
    });
    // Port 0 lets the system choose a free one, which port() then reports. When binding fails,
    // bound_port is left at 0 or below.
    if (config.web_port == 0)
        bound_port = server->bind_to_any_port(config.listen);
    else if (server->bind_to_port(config.listen, config.web_port))
        bound_port = config.web_port;
    if (bound_port <= 0)
        throw std::runtime_error(
            fmt::format("cannot listen on {} TCP port {}", config.listen, config.web_port));
    // Its backlog of five drops connections whenever a few players start at once.
    ::listen(socket, SOMAXCONN);

    server->set_tcp_nodelay(true);
    server->set_payload_max_length(max_body);
}

http_listener::~http_listener() {
    // Without serve there is no listening thread to stop, so the bound socket is closed here
    // directly.
    if (!thread.joinable()) {
        close(socket);
        return;
    }
    server->stop();
    thread.join();
}

void http_listener::serve(std::function<reply(const request&)> answer) {
    const auto respond = [this, answer](const httplib::Request& in, const std::string& body,
                                        httplib::Response& out) {
        // Takes the ranges away before anything is answered, so that texts and errors are sent
        // whole; send_file alone puts one back.
        const httplib::Ranges asked = std::exchange(ranges_of(in), {});
        // A turn covers only the script and the preparation of its reply. A file's bytes are sent
        // after the release, so a slow download keeps no other script waiting.
        script_turns.acquire();
        try {
            const reply result = answer(translate(in, body, proxies));
            out.status = result.status;
            if (result.file.empty())
                out.set_content(result.body, result.content_type);
            else
                send_file(result, asked, in, out);
        } catch (const std::exception& error) {
            spdlog::error("web request failed: {}", error.what());
            out.status = 500;
        }
        script_turns.release();
    };

    using enum httplib::Server::HandlerResponse;
    // Runs before the library reads a body, so a refused request costs no memory for one.
    server->set_pre_routing_handler([respond](const httplib::Request& in, httplib::Response& out) {
        if (const int refusal = body_refusal(in)) {
            ranges_of(in).clear();
            out.status = refusal;
        } else if (in.method == "GET" || in.method == "HEAD") {
            respond(in, "", out);
        } else {
            ranges_of(in).clear();
            return Unhandled;
        }
        return Handled;
    });

    const httplib::Server::HandlerWithContentReader with_body =
        [respond](const httplib::Request& in, httplib::Response& out, const httplib::ContentReader& read) {
            std::string body;
            // Reading stops as soon as the collected body passes max_body, and the script is then
            // not run.
            if (read([&](const char* data, std::size_t size) {
                    return body.append(data, size).size() <= max_body;
                }))
                respond(in, body, out);
        };
    // Longer paths match no route, so the library turns them away itself.
    server->Post(".{1,100}", with_body);
    server->Delete(".{1,100}", with_body);

    thread = std::thread([this] {
        server->listen_after_bind();
        // Lets the wait below end even if listening fails at once and the server is never seen
        // running.
        ended = true;
    });
    // The library ignores a stop that comes before it runs.
    while (!server->is_running() && !ended)
        std::this_thread::yield();
}

} // namespace vx::web
