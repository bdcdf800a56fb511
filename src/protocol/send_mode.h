// How a message travels. It stands alone, so that the device layer can share it with the protocol.
#pragma once

namespace vx {

enum class send_mode {
    reliable,   // arrives once, in order
    unreliable, // may be lost, or overtake others
    notice,     // of the connection, not the game (protocol/connection_notice.h); reliable
};

} // namespace vx
