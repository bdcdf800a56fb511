// For both ends of a connection; include it only from a source that links ENet.
#pragma once

#include <enet/enet.h>
#include <enet/time.h>

#include <algorithm>

namespace vx {

// ENet doubles its wait after each loss, without limit. On a lossy link one unlucky command then holds up
// all behind it for many seconds, and a cut is noticed up to twice as late as the time-out says.
// Call this before each service of the host.
inline void limit_resend_backoff(ENetPeer& peer) {
    const enet_uint32 longest =
        std::max<enet_uint32>(500, 2 * (peer.roundTripTime + 4 * peer.roundTripTimeVariance));
    ENetList* unacknowledged = &peer.sentReliableCommands;
    for (auto node = enet_list_begin(unacknowledged); node != enet_list_end(unacknowledged);
         node = enet_list_next(node)) {
        auto& command = *reinterpret_cast<ENetOutgoingCommand*>(node);
        if (command.roundTripTimeout > longest) {
            command.roundTripTimeout = longest;
            // ENet looks at its time-outs again when this one is due, and not before: each look walks them
            // all.
            if (ENET_TIME_LESS(command.sentTime + longest, peer.nextTimeout))
                peer.nextTimeout = command.sentTime + longest;
        }
    }
}

} // namespace vx
