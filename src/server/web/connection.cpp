/*
 * Carries bytes between one caller and the HTTP library over a non-blocking socket, so that no
 * wait outlasts its deadline. `receive_head` comes first and gathers input in `received`; `read`
 * then hands out the same bytes from the start and fetches more when they run out. A transfer that
 * cannot go on goes through `wait_to_repeat`, which also ends when the server stops or the place
 * is given up. The seat is shared with the connection table: this side marks when it waits, the
 * table marks when the place is taken.
 */
#include "server/web/connection.h"

#include <poll.h>

namespace vx::web {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t max_head = 16 * 1024;
// A head is a few hundred bytes, which even a poor mobile link sends in a second or two, handshake and all.
constexpr auto head_patience = 10s;
// For a body, which may be an error report of 64 KiB, and for each step of the reply.
constexpr auto patience = 15s;
// The longest time that a stop, or the loss of the place, goes unnoticed during a wait.
constexpr int stop_check_milliseconds = 100;

// Leaves `ip` and `port` untouched on failure. The numeric flags keep `getnameinfo` from asking a
// name server, which could block.
void name_of(decltype(&getsockname) which_end, socket_t descriptor, std::string& ip, int& port) {
    sockaddr_storage storage{};
    auto* address = reinterpret_cast<sockaddr*>(&storage);
    socklen_t size = sizeof storage;
    char host[NI_MAXHOST], service[NI_MAXSERV];
    if (which_end(descriptor, address, &size) == 0 &&
        getnameinfo(address, size, host, sizeof host, service, sizeof service,
                    NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
        ip = host;
        port = std::atoi(service);
    }
}

} // namespace

// The time for the head starts here, so a TLS handshake uses up part of it.
connection::connection(socket_t accepted, SSL_CTX* tls, std::function<bool()> stopping,
                       std::shared_ptr<connection_table::seat> place)
    : descriptor(accepted), session(tls ? SSL_new(tls) : nullptr, SSL_free), stopping(std::move(stopping)),
      place(std::move(place)), request_due(clock::now() + head_patience) {
    // Without this a read or write could block past every deadline.
    fcntl(descriptor, F_SETFL, O_NONBLOCK);
    if (session && SSL_set_fd(session.get(), descriptor))
        SSL_set_accept_state(session.get()); // the first read shakes hands
    else if (tls)
        shutdown(descriptor, SHUT_RDWR);
}

// A closing notice is sent only once the handshake is done. The socket is closed here and nowhere
// else.
connection::~connection() {
    if (session && SSL_is_init_finished(session.get()))
        SSL_shutdown(session.get());
    close(descriptor);
}

// Must follow the failed transfer at once, as it reads `errno` or the session's error state.
bool connection::wait_to_repeat(int result, short events, clock::time_point until) const {
    if (session) {
        const int reason = SSL_get_error(session.get(), result);
        if (reason != SSL_ERROR_WANT_READ && reason != SSL_ERROR_WANT_WRITE)
            return false;
        // TLS may need to read in order to write, or the reverse, so the session's own wish
        // replaces `events`.
        events = reason == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT;
    } else if (result == 0 || (errno != EAGAIN && errno != EINTR)) {
        // A plain result of 0 means that the caller has closed its side.
        return false;
    }
    pollfd watched{descriptor, events, 0};
    while (clock::now() < until && !stopping() && !(place->waiting && place->given_up))
        if (poll(&watched, 1, stop_check_milliseconds) > 0)
            return true;
    return false;
}

// `request_due` is not moved by bytes that arrive, so sending slowly gains no time.
bool connection::receive_more() {
    char chunk[4096];
    for (;;) {
        if (place->given_up)
            return false;
        const int size =
            session ? SSL_read(session.get(), chunk, sizeof chunk) : recv(descriptor, chunk, sizeof chunk, 0);
        if (size > 0) {
            received.append(chunk, size);
            return true;
        }
        place->waiting = true;
        const bool more = wait_to_repeat(size, POLLIN, request_due);
        place->waiting = false;
        if (!more)
            return false;
    }
}

// The view points into `received`, so it holds only until `read` fetches more. The whole buffer is
// searched each time, as the blank line may be split between two chunks.
std::string_view connection::receive_head() {
    while (received.size() < max_head && receive_more())
        if (const auto end = received.find("\r\n\r\n"); end != received.npos) {
            request_due = clock::now() + patience;
            return std::string_view(received).substr(0, end);
        }
    return {};
}

// Bytes are copied without being removed, so `received` keeps the whole request; `given` marks how
// far it has been handed out.
ssize_t connection::read(char* into, size_t size) {
    if (given == received.size() && !receive_more())
        return -1;
    const std::size_t copied = received.copy(into, size, given);
    given += copied;
    return copied;
}

ssize_t connection::write(const char* from, size_t size) {
    for (std::size_t sent = 0; sent < size;) {
        // After a wait the same bytes are offered again, as `SSL_write` requires. `MSG_NOSIGNAL`
        // turns a closed socket into an error instead of a signal that would end the process.
        const int result = session ? SSL_write(session.get(), from + sent, size - sent)
                                   : send(descriptor, from + sent, size - sent, MSG_NOSIGNAL);
        if (result > 0) {
            sent += result;
            continue;
        }
        // A caller that takes its reply a trickle at a time holds a place just as one that trickles its
        // request does, and gives it up alike.
        place->waiting = true;
        // The time starts afresh at each wait, so a long reply may take longer in all as long as
        // it moves.
        const bool more = wait_to_repeat(result, POLLOUT, clock::now() + patience);
        place->waiting = false;
        if (!more)
            return -1;
    }
    return size;
}

std::string connection::peer_address(socket_t accepted) {
    std::string ip;
    int port = 0;
    name_of(getpeername, accepted, ip, port);
    return ip;
}

void connection::get_remote_ip_and_port(std::string& ip, int& port) const {
    name_of(getpeername, descriptor, ip, port);
}

void connection::get_local_ip_and_port(std::string& ip, int& port) const {
    name_of(getsockname, descriptor, ip, port);
}

} // namespace vx::web
