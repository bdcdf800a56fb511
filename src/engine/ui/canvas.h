// The screen as the interface sees it: 720 units high, as wide as its shape makes it, in three layers.
// It offers itself and its `input` as services of the world.
#pragma once

#include <optional>
#include <span>

#include "engine/ui/containers.h"

namespace vx::ui {

class text_input;
class text_metrics;
class touch_router;

enum class layer { screen, popup, top };

class canvas : public routine_owner {
public:
    static constexpr float height = 720;

    // Without metrics, every letter is equally wide.
    explicit canvas(vx::world& home, const text_metrics* metrics = nullptr);
    ~canvas() override;

    vx::world& world() const { return home; }
    const text_metrics& metrics() const { return *measurer; }
    vx::input& input() { return devices; }

    vec2 size() const { return extent; }
    void set_screen_size(vec2 pixels);

    // A stack that fills the screen. What is added here stays until it is destroyed; see `mount`.
    stack& root(layer which) const;
    // A new stack that fills the screen, is hidden while `owner` is inactive, and goes when that does.
    stack& mount(object& owner, std::string name, layer which = layer::screen);
    widget& tree() const { return *top; }
    widget* find(std::string_view name) const { return top->find(name); }

    // Every shown widget with a name that lies under the point, topmost first, covered or not.
    std::vector<widget*> widgets_at(vec2 point);
    // The widget that would take a touch there; null where it would reach the world.
    widget* blocker_at(vec2 point);
    // Where the panels and the controls lie, each whole, so that what is drawn over the world can keep clear.
    std::vector<rect> covers();
    // The place nearest to the wanted one for a box of its size that no cover overlaps, with its middle on
    // the screen; none when the covers leave no such place close by.
    std::optional<rect> clear_spot(const rect& wanted, std::span<const rect> covers) const;

    void feed(const input_event& report);
    text_input* focused() const;
    void focus(text_input* field);

    void draw(draw_list& out);

private:
    friend class widget;

    void lay_out();
    void bury(std::unique_ptr<widget> destroyed);
    routine sweep();
    void turn_wheel(vec2 at, float notches);
    void tap_world(vec2 at);
    static void collect(widget& from, vec2 point, std::vector<widget*>& found);
    static void collect_covers(const widget& from, std::vector<rect>& found);

    vx::world& home;
    handle<const trackable> home_alive;
    std::unique_ptr<const text_metrics> even_metrics;
    const text_metrics* measurer;
    vx::input devices;
    vec2 extent{1280, height};
    std::unique_ptr<stack> top;
    std::unique_ptr<touch_router> router;
    std::vector<std::unique_ptr<widget>> graves;
    handle<widget> keyboard_owner;
    bool stale = true;
};

// The usual start of a screen: `auto& root = ui::mount(self(), "settings");`
stack& mount(object& owner, std::string name, layer which = layer::screen);

} // namespace vx::ui
