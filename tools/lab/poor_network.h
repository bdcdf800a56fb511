// A UDP port on loopback that passes datagrams to a server and back, losing some and delaying the rest by
// uneven times, so that they also overtake one another. It works only inside `pump`. A cut drops everything,
// both ways, for as long as it lasts.
#pragma once

#include <chrono>
#include <map>
#include <vector>

#include <enet/enet.h>

#include "engine/random.h"

namespace vx::lab {

class poor_network {
public:
    // `loss` is the share that is lost in each direction. Throws std::runtime_error without a socket.
    poor_network(int server_port, float loss);
    poor_network(const poor_network&) = delete;
    ~poor_network();

    int port() const;
    void pump();
    // From now on, for this long; also what is already on its way.
    void cut_for(std::chrono::milliseconds length) { cut_until = clock::now() + length; }
    bool cutting() const { return clock::now() < cut_until; }

private:
    using clock = std::chrono::steady_clock;
    struct datagram {
        ENetSocket by;
        ENetAddress to;
        std::vector<char> data;
    };

    ENetSocket socket_for(enet_uint16 client_port);
    void delay(datagram passing);

    const ENetAddress server;
    const float loss;
    const ENetSocket front;
    // Each client reaches the server through a socket of its own.
    std::map<enet_uint16, ENetSocket> backs;
    std::multimap<clock::time_point, datagram> on_the_way;
    random_source chance;
    clock::time_point cut_until;
};

} // namespace vx::lab
