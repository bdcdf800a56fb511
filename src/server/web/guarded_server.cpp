#include "server/web/guarded_server.h"

#include "server/config.h"
#include "server/web/connection.h"
#include "server/web/http.h"
#include "server/web/text_rules.h"

#include <future>
#include <semaphore>

namespace vx::web {
namespace {

// With a file each, they stay below the usual limit of 1024 descriptors.
constexpr int max_connections = 400;
// Many players may share one mobile carrier's address, but a request lasts only a moment.
constexpr int max_connections_per_address = 40;

class thread_for_each_task final : public httplib::TaskQueue {
public:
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
    std::counting_semaphore<> room{max_connections};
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

} // namespace

guarded_server::guarded_server(const server_config& config) : behind_proxy(config.behind_proxy) {
    new_task_queue = [] { return new thread_for_each_task; };
    if (config.tls_certificate.empty())
        return;
    tls.reset(SSL_CTX_new(TLS_server_method()));
    if (!tls || SSL_CTX_set_min_proto_version(tls.get(), TLS1_2_VERSION) != 1 ||
        SSL_CTX_use_certificate_chain_file(tls.get(), config.tls_certificate.c_str()) != 1 ||
        SSL_CTX_use_PrivateKey_file(tls.get(), config.tls_key.c_str(), SSL_FILETYPE_PEM) != 1)
        throw std::runtime_error("cannot use the certificate " + config.tls_certificate.string() +
                                 " with the key " + config.tls_key.string());
}

int guarded_server::count_connections(const std::string& peer, int change) {
    const std::lock_guard lock(counting);
    const int count = connections[peer] += change;
    if (count == 0)
        connections.erase(peer);
    return count;
}

// One request for each connection, since an idle one would only hold a thread.
bool guarded_server::process_and_close_socket(socket_t accepted) {
    connection caller(accepted, tls.get(), [this] { return svr_sock_ == INVALID_SOCKET; });
    std::string peer;
    int port = 0;
    caller.get_remote_ip_and_port(peer, port);

    const bool admitted =
        count_connections(peer, +1) <= max_connections_per_address || behind_proxy || is_loopback(peer);
    const std::string_view head = admitted ? caller.receive_head() : "";
    bool served = false, closed = false;
    if (!head.empty() && !has_long_range(head))
        served = process_request(caller, true, closed, nullptr);
    else if (admitted)
        caller.Stream::write("HTTP/1.1 400 Bad Request\r\nConnection: close\r\nContent-Length: 0\r\n\r\n");
    count_connections(peer, -1);
    return served;
}

} // namespace vx::web
