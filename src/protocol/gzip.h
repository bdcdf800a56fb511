// The gzip streams of the settings chunks and of voice packets.
#pragma once

#include "protocol/bytes.h"

#include <optional>

namespace vx {

bytes gzip(byte_view data);

// Nothing when the stream is broken, or would unpack to more than max_size bytes.
std::optional<bytes> gunzip(byte_view stream, std::size_t max_size);

} // namespace vx
