// The system clipboard, as a service of the world. Text is UTF-8, unshaped.
#pragma once

#include <string>

namespace vx {

class world;

class clipboard {
public:
    virtual ~clipboard() = default;

    virtual std::string text() const = 0;
    virtual void set_text(const std::string& text) = 0;
};

// Shares nothing with other programs: for tests and runs without a window.
class memory_clipboard final : public clipboard {
public:
    std::string text() const override { return held; }
    void set_text(const std::string& text) override { held = text; }

private:
    std::string held;
};

// What every copy button does: puts the text on the world's clipboard.
namespace ClipboardExtension {
void CopyToClipboard(world& in, const std::string& text);
} // namespace ClipboardExtension

} // namespace vx
