#include "server/web/guarded_server.h"

#include "server/config.h"
#include "server/web/connection.h"
#include "server/web/http.h"
#include "server/web/text_rules.h"

#include <future>
#include <semaphore>

namespace vx::web {
namespace {

// Threads beyond the connections' places, for callers who are turned away or whose place was given up, each
// of which ends in a moment.
constexpr int spare_threads = 100;

class thread_for_each_task final : public httplib::TaskQueue {
public:
    explicit thread_for_each_task(int most) : room(most) {}

    // While there is no room, further callers wait in the socket's backlog.
    void enqueue(std::function<void()> task) override {
        room.acquire();
        running.remove_if([](const std::future<void>& each) {
            return each.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        });
        running.push_back(std::async(std::launch::async, [this, task] {
            task();
            room.release();
        }));
    }

    void shutdown() override { running.clear(); }

private:
    std::counting_semaphore<> room;
    std::list<std::future<void>> running;
};

// The library matches this header by recursion, with hundreds of bytes of stack for each letter.
bool has_long_range(std::string_view head) {
    constexpr std::size_t longest = 100;
    const std::string lines = lower_case(head) + '\n';
    for (std::size_t at = 0; (at = lines.find("\nrange", at)) != lines.npos; ++at)
        if (lines.find('\n', at + 1) - at > longest)
            return true;
    return false;
}

struct place_kept {
    connection_table& table;
    std::shared_ptr<connection_table::seat> place;
    ~place_kept() { table.leave(place); }
};

connection_limits limits_of(const server_config& config) {
    connection_limits limits{.total = config.max_connections,
                             .per_address = config.max_connections_per_address};
    std::vector<std::string> spared = config.proxies();
    if (!config.limit_loopback)
        spared.insert(spared.end(), {"127.0.0.0/8", "::1"});
    for (const std::string& each : spared)
        if (const auto range = address_range::parse(each))
            limits.unbounded.push_back(*range);
    return limits;
}

} // namespace

guarded_server::guarded_server(const server_config& config) : places(limits_of(config)) {
    new_task_queue = [most = config.max_connections + spare_threads] {
        return new thread_for_each_task(most);
    };
    if (config.tls_certificate.empty())
        return;
    tls.reset(SSL_CTX_new(TLS_server_method()));
    if (!tls || SSL_CTX_set_min_proto_version(tls.get(), TLS1_2_VERSION) != 1 ||
        SSL_CTX_use_certificate_chain_file(tls.get(), config.tls_certificate.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(tls.get(), config.tls_key.c_str(), SSL_FILETYPE_PEM) != 1)
        throw std::runtime_error("cannot use the certificate " + config.tls_certificate.string() +
                                 " with the key " + config.tls_key.string());
}

// One request for each connection, since an idle one would only hold a thread.
bool guarded_server::process_and_close_socket(socket_t accepted) {
    const auto place = places.enter(connection::peer_address(accepted));
    if (!place) {
        close(accepted);
        return false;
    }
    const place_kept keeping{places, place};

    connection caller(
        accepted, tls.get(), [this] { return svr_sock_ == INVALID_SOCKET; }, place);
    const std::string_view head = caller.receive_head();
    bool closed = false;
    if (!head.empty() && !has_long_range(head))
        return process_request(caller, true, closed, nullptr);
    if (!place->given_up)
        caller.Stream::write("HTTP/1.1 400 Bad Request\r\nConnection: close\r\nContent-Length: 0\r\n\r\n");
    return false;
}

} // namespace vx::web
