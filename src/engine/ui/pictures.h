// Widgets that show a picture of some kind.
#pragma once

#include "engine/ui/draw_list.h"
#include "engine/ui/widget.h"

namespace vx::ui {

// One of the drawings in data/icons/.
class icon : public chained<icon> {
public:
    explicit icon(std::string symbol, float side = 28, color tint = theme::text);

    icon& symbol(std::string to) { return drawn = std::move(to), *this; }
    const std::string& symbol() const { return drawn; }
    icon& tint(color to) { return ink = to, *this; }
    color tint() const { return ink; }

private:
    void draw(draw_list& out) const override { out.icon(area, drawn, ink); }

    std::string drawn;
    color ink;
};

enum class fill_from { right, left, bottom, top, clockwise };

// A patch of colour, or an icon, of which only a share may show: cool-downs, gauges, veils.
class image : public chained<image> {
public:
    explicit image(color tint = theme::white, float radius = 0) : ink(tint), corner(radius) {}

    image& symbol(std::string to) { return drawn = std::move(to), *this; }
    image& fills(fill_from from) { return direction = from, *this; }
    image& fill(float to) { return share = glm::clamp(to, 0.f, 1.f), *this; }

private:
    void draw(draw_list& out) const override;

    color ink;
    float corner, share = 1;
    std::string drawn;
    fill_from direction = fill_from::right;
};

// A model in three-quarter view, on no background. Give it a size, or let it fill a stack.
class model_picture : public chained<model_picture> {
public:
    explicit model_picture(model_ptr shown = {}) { model(std::move(shown)); }

    // Also goes back to the model's first skin.
    model_picture& model(model_ptr to);
    model_picture& skin(vx::skin to) { return subject.skin = std::move(to), *this; }
    model_picture& trim(color to) { return subject.trim = to, *this; }

private:
    void draw(draw_list& out) const override { out.model(area, subject); }

    shape::model subject{.trim = theme::accent};
};

// What a camera sees, live. It keeps the camera's viewport at its own size.
class camera_view : public chained<camera_view> {
public:
    explicit camera_view(camera& from, float radius = theme::control_radius);

    // The ray under a point of the screen.
    ray screen_ray(vec2 point) const;

private:
    void place_content(const rect& inside) override;
    void draw(draw_list& out) const override;
    camera* source() const;

    handle<trackable> lens;
    float corner;
};

// A PNG or JPEG file, fitted in with its shape kept. Bytes that are neither show a stand-in icon.
class picture : public chained<picture> {
public:
    explicit picture(std::string file = {}) { bytes(std::move(file)); }

    picture& bytes(std::string file);

private:
    void draw(draw_list& out) const override;

    std::shared_ptr<const std::string> content;
};

// Drawn by a function, which is given the widget's bounds: graphs, stickers, badges.
class drawing : public chained<drawing> {
public:
    using painter = std::function<void(draw_list&, const rect&)>;
    explicit drawing(painter paint) : artist(std::move(paint)) {}

private:
    void draw(draw_list& out) const override { artist(out, area); }

    painter artist;
};

// Says "please wait".
class spinner : public chained<spinner> {
public:
    explicit spinner(float side = theme::touch_size) { size(side); }

private:
    void draw(draw_list& out) const override;
};

} // namespace vx::ui
