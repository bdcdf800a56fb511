// The small panel of a developer scene: a column of read-outs and buttons in a corner of the screen.
#pragma once

#include <functional>
#include <string>

namespace vx {

class object;
namespace ui {
struct column;
} // namespace ui

// Null in a world that has no screen.
ui::column* probe_panel(object& owner, std::string name);
void probe_button(ui::column& panel, std::string name, std::string text, std::function<void()> tap);

} // namespace vx
