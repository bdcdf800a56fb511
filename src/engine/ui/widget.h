// A node of the interface. Any widget can hold children, and its setters chain:
//
//     auto& bar = panel.add<ui::row>().gap(8);
//     bar.add<ui::button>("send", "ارسال", [this] { send(); }).primary().grow();
#pragma once

#include "engine/input.h"
#include "engine/scheduler.h"
#include "engine/ui/layout.h"
#include "engine/ui/theme.h"

namespace vx {
class object;
class world;
} // namespace vx

namespace vx::ui {

class canvas;
class draw_list;

using action = std::function<void()>;
using pointer_action = std::function<void(const pointer&)>;

class widget : public routine_owner {
public:
    widget() = default;
    ~widget() override;

    // For hit tests and play scripts.
    std::string name;
    // These are looks alone, and reach the children too. Tween them freely.
    float alpha = 1, scale = 1;
    color shade = theme::white;

    // Tree. Later children lie on top.
    template <class T, class... Args>
    T& add(Args&&... args) {
        return static_cast<T&>(adopt(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    // Takes it off the screen and empties its handles at once; its memory lasts until the next frame, so
    // this is safe from its own callbacks.
    void destroy();
    virtual void clear();
    void bring_to_front();
    void send_to_back();
    widget* parent() const { return above; }
    const std::vector<std::unique_ptr<widget>>& children() const { return below; }
    widget* find(std::string_view wanted) const; // at any depth

    // Neither is there before the widget has been added to the canvas's tree; see `attached`.
    ui::canvas& canvas() const { return *home; }
    vx::world& world() const;

    // A hidden widget takes no room.
    void show() { set_visible(true); }
    void hide() { set_visible(false); }
    bool visible() const { return switched_on; }
    // These two also ask its ancestors.
    bool shown() const;
    bool enabled() const { return usable && (!above || above->enabled()); }
    bool pressed() const { return presses > 0; }

    // Its place on the screen, and what of that the lists around it leave in view.
    const rect& bounds() const;
    rect visible_bounds() const;
    const layout_rules& layout() const { return rules; }
    // The words that it shows, unshaped and without tags.
    virtual std::string plain_text() const { return {}; }

    // Calls now, and then every frame while it is shown.
    void each_frame(action call);
    // Fades and swells into view.
    void pop_in();

    // Touch. A widget with any of these takes the touches on it and on those children that have none.
    action on_tap; // pressed and lifted without a drag
    pointer_action on_down, on_up, on_drag, on_drag_end;
    // A drag ended over this widget; it comes before the dragged one's `on_drag_end`.
    pointer_action on_drop;
    pointer_action on_enter, on_exit;
    // Whether it has any of the first five, or is a control.
    bool reacts() const;
    // Keeps touches from what lies behind, even with no callback.
    bool blocks_touches = false;
    // For a drag surface over the battlefield: taps and the wheel still reach the world.
    bool lets_taps_through = false;
    // When false, fingers never find it or its children.
    bool touchable = true;
    bool clips_children = false;

    widget& named(std::string to) { return name = std::move(to), *this; }
    widget& visible(bool on) { return set_visible(on), *this; }
    // A disabled widget is dimmed, with its children, and swallows touches.
    widget& enabled(bool on) { return usable = on, *this; }
    // Size and place
    widget& size(float x, float y) { return change().fixed = {x, y}, *this; }
    widget& size(float both) { return change().fixed = vec2(both), *this; }
    widget& width(float to) { return change().fixed.x = to, *this; }
    widget& height(float to) { return change().fixed.y = to, *this; }
    widget& min_size(float x, float y) { return change().min = {x, y}, *this; }
    widget& max_width(float to) { return change().max.x = to, *this; }
    widget& max_height(float to) { return change().max.y = to, *this; }
    // Takes this share of the free space of its row or column.
    widget& grow(float share = 1) { return change().grow = share, *this; }
    widget& margin(float all) { return change().margin = {all, all, all, all}, *this; }
    widget& margin(edges each) { return change().margin = each, *this; }
    widget& anchored(anchor to) { return change().anchor = to, *this; }
    widget& align_self(align to) { return change().own_alignment = to, *this; }
    // Moves it without disturbing its neighbours.
    widget& offset(vec2 by) { return change().offset = by, *this; }
    // In a stack: puts its middle at a point, counted from the stack's top left.
    widget& center_at(vec2 point) { return change().center_at = point, *this; }
    // Its children
    widget& arrange_as(flow to) { return change().flow = to, *this; }
    widget& padding(float all) { return change().padding = {all, all, all, all}, *this; }
    widget& padding(float x, float y) { return change().padding = {y, x, y, x}, *this; }
    widget& gap(float to) { return change().gap = to, *this; }
    widget& align_items(align across) { return change().across = across, *this; }
    widget& justify(align along) { return change().along = along, *this; }
    widget& left_to_right() { return change().left_to_right = true, *this; }

protected:
    // It has joined the canvas's tree, and can run routines and reach the world.
    virtual void attached() {}
    // Under and over its children.
    virtual void draw(draw_list& /*out*/) const {}
    virtual void draw_over(draw_list& /*out*/) const {}

    // The size of what lies inside the padding; by default, of the children.
    virtual float content_width() const;
    virtual float content_height(float width) const;
    virtual void place_content(const rect& inside);
    // Whether it can do with less height than it asks for, as a list can.
    virtual bool yields_height() const;

    // Controls react through these, which leaves the callbacks above to their users.
    virtual bool is_control() const { return false; }
    virtual void tapped(const pointer& /*finger*/) {}
    virtual bool takes_drags() const { return bool(on_drag) || bool(on_drag_end); }
    virtual void dragged(const pointer& /*finger*/) {}
    virtual void drag_ended() {}

    // The rules, for a change that needs a new layout.
    layout_rules& change();
    // Its bounds as last laid out.
    rect area;

private:
    friend class ui::canvas;
    friend class flow_layout;
    friend class touch_router;

    widget& adopt(std::unique_ptr<widget> child);
    void join(ui::canvas& to);
    void retire();
    void set_visible(bool on);
    bool shown_itself() const;
    void paint(draw_list& out) const;
    routine repeat_each_frame(action call);

    ui::canvas* home = nullptr;
    widget* above = nullptr;
    std::vector<std::unique_ptr<widget>> below;
    handle<const trackable> scene_owner;
    layout_rules rules;
    bool switched_on = true, usable = true, retired = false;
    int presses = 0;

    // Measurements, negative when stale.
    mutable float known_width = -1, known_height = -1, height_known_for = -1;
};

// The base of each kind of widget. It makes the setters give back that kind, so chains keep their type.
template <class Self, class Base = widget>
class chained : public Base {
public:
    using Base::Base;
    using widget::enabled;
    using widget::visible;

    Self& named(std::string to) { return self(widget::named(std::move(to))); }
    Self& visible(bool on) { return self(widget::visible(on)); }
    Self& enabled(bool on) { return self(widget::enabled(on)); }
    Self& size(float x, float y) { return self(widget::size(x, y)); }
    Self& size(float both) { return self(widget::size(both)); }
    Self& width(float to) { return self(widget::width(to)); }
    Self& height(float to) { return self(widget::height(to)); }
    Self& min_size(float x, float y) { return self(widget::min_size(x, y)); }
    Self& max_width(float to) { return self(widget::max_width(to)); }
    Self& max_height(float to) { return self(widget::max_height(to)); }
    Self& grow(float share = 1) { return self(widget::grow(share)); }
    Self& margin(float all) { return self(widget::margin(all)); }
    Self& margin(edges each) { return self(widget::margin(each)); }
    Self& anchored(anchor to) { return self(widget::anchored(to)); }
    Self& align_self(align to) { return self(widget::align_self(to)); }
    Self& offset(vec2 by) { return self(widget::offset(by)); }
    Self& center_at(vec2 point) { return self(widget::center_at(point)); }
    Self& arrange_as(flow to) { return self(widget::arrange_as(to)); }
    Self& padding(float all) { return self(widget::padding(all)); }
    Self& padding(float x, float y) { return self(widget::padding(x, y)); }
    Self& gap(float to) { return self(widget::gap(to)); }
    Self& align_items(align across) { return self(widget::align_items(across)); }
    Self& justify(align along) { return self(widget::justify(along)); }
    Self& left_to_right() { return self(widget::left_to_right()); }

private:
    static Self& self(widget& same) { return static_cast<Self&>(same); }
};

} // namespace vx::ui
