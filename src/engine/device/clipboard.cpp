/*
 * Passes the text to the clipboard service of the given world.
 */
#include "engine/device/clipboard.h"

#include "engine/world.h"

namespace vx {

void ClipboardExtension::CopyToClipboard(world& in, const std::string& text) {
    in.service<clipboard>().set_text(text);
}

} // namespace vx
