// How a message travels. It stands alone, so that the device layer can share it with the protocol.
#pragma once

namespace vx {

enum class send_mode {
    reliable,   // arrives once, in order
    unreliable, // may be lost, or overtake others
    notice,     // a notice of the connection itself (protocol/connection_notice.h): reliable, apart from the rest
};

} // namespace vx
