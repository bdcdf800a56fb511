/*
 * Relays UDP datagrams between clients and one server over loopback, dropping some and holding the
 * rest in a queue sorted by the time they fall due. Clients share the front socket, and each
 * client port gets a back socket towards the server, so the back socket a reply arrives on tells
 * whose it is. `pump` reads the sockets until nothing waits, then sends what is due.
 */
#include "lab/poor_network.h"

#include <stdexcept>

namespace vx::lab {
namespace {

constexpr int shortest_delay_ms = 15, longest_delay_ms = 60;

ENetAddress loopback(int port) {
    return {ENET_HOST_TO_NET_32(0x7f000001), enet_uint16(port)};
}

ENetSocket open_socket() {
    const ENetSocket opened = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
    const ENetAddress any_port = loopback(0);
    if (opened == ENET_SOCKET_NULL || enet_socket_bind(opened, &any_port) != 0)
        throw std::runtime_error("cannot open a UDP socket");
    enet_socket_set_option(opened, ENET_SOCKOPT_NONBLOCK, 1);
    return opened;
}

// Empty when nothing waits.
std::vector<char> receive(ENetSocket socket, ENetAddress& from) {
    std::vector<char> data(ENET_PROTOCOL_MAXIMUM_MTU);
    ENetBuffer buffer{data.data(), data.size()};
    // Nothing waiting gives 0 and an error a negative count; both leave the vector empty, which
    // ends the loops in `pump`.
    data.resize(std::max(0, enet_socket_receive(socket, &from, &buffer, 1)));
    return data;
}

} // namespace

poor_network::poor_network(int server_port, float loss)
    : server(loopback(server_port)), loss(loss), front(open_socket()) {}

poor_network::~poor_network() {
    enet_socket_destroy(front);
    for (const auto& [client, back] : backs)
        enet_socket_destroy(back);
}

int poor_network::port() const {
    ENetAddress address{};
    enet_socket_get_address(front, &address);
    return address.port;
}

ENetSocket poor_network::socket_for(enet_uint16 client_port) {
    const auto known = backs.find(client_port);
    // The right side of the assignment runs first, so a throw from `open_socket` leaves no entry
    // behind.
    return known != backs.end() ? known->second : backs[client_port] = open_socket();
}

void poor_network::delay(datagram passing) {
    const std::chrono::milliseconds time(chance.range(shortest_delay_ms, longest_delay_ms));
    if (!chance.chance(loss) && !cutting())
        on_the_way.emplace(clock::now() + time, std::move(passing));
}

void poor_network::pump() {
    ENetAddress from{};
    for (std::vector<char> data; !(data = receive(front, from)).empty();)
        delay({socket_for(from.port), server, std::move(data)});
    for (const auto& [client, back] : backs)
        for (std::vector<char> data; !(data = receive(back, from)).empty();)
            delay({front, loopback(client), std::move(data)});

    while (!on_the_way.empty() && on_the_way.begin()->first <= clock::now()) {
        datagram due = std::move(on_the_way.extract(on_the_way.begin()).mapped());
        // A cut can begin after a datagram was queued, so it is checked again here.
        if (cutting())
            continue;
        const ENetBuffer buffer{due.data.data(), due.data.size()};
        enet_socket_send(due.by, &due.to, &buffer, 1);
    }
}

} // namespace vx::lab
