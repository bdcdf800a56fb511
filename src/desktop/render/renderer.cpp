/*
 * Draws the world to the screen and makes pictures of it for widgets: live views through other
 * cameras and still portraits of models. All go through one scene painter, which paints into an
 * offscreen target. The main view then passes through the finishing effects, while widget pictures
 * are handed out as texture ids. Sheets and portraits are cached between frames, and the frame
 * counter tells which portraits are still in use.
 */
#include "desktop/render/renderer.h"

#include <list>

#include <GLES3/gl3.h>

#include "desktop/render/model_studio.h"
#include "desktop/render/post_pass.h"
#include "desktop/render/scene_painter.h"

namespace vx {
namespace {

// Beyond this many, the portraits that the last frame did not show are let go.
constexpr std::size_t portraits_kept = 200;
constexpr int widget_samples = 4;
// A minimap holds the whole map, and little on it moves a pixel in this time.
constexpr double minimap_period = 1. / 15;

// Makes the target anew only when its size or samples change, as the old picture is lost with it.
// Sizes below 1 are raised to 1.
void fit(gl::target& sheet, glm::ivec2 size, int samples) {
    size = glm::max(size, 1);
    if (sheet.size() != size || sheet.samples() != samples)
        sheet = gl::target(size, gl::target::planes::color_and_depth, samples);
}

} // namespace

struct renderer::parts {
    struct portrait {
        model_ptr shown;
        std::tuple<color, color, pattern, color, glm::ivec2> look;
        gl::texture picture;
        int last_frame;
    };
    struct widget_view {
        handle<camera> eye;
        gl::target sheet;
        double drawn_at = 0;
        bool drawn = false;
    };

    explicit parts(world& shown) : shown(shown) {}

    const graphics_options& options() const { return shown.service<graphics_options>(); }

    // Built on first use and again whenever the quality option changes. The assignment in the
    // argument records the quality that the new painter is for.
    scene_painter& painter() {
        if (!passes || painter_quality != options().quality)
            passes.emplace(quality_level::of(painter_quality = options().quality));
        return *passes;
    }

    scene_view view_of(const camera& eye, glm::ivec2 size) {
        const auto* air = eye.world().find<environment>();
        return {eye, size, air ? *air : plain_air, figures};
    }

    world& shown;
    const environment plain_air{};
    std::optional<scene_painter> passes;
    int painter_quality = 0, frame = 0;
    post_pass post;
    gl::target scene, studio_sheet;
    std::list<portrait> portraits;
    std::list<widget_view> widget_views;
    std::vector<screen_label> labels;
    render_figures figures;
};

renderer::renderer(world& shown) : own(std::make_unique<parts>(shown)) {}
renderer::~renderer() = default;

void renderer::draw(glm::ivec2 size) {
    own->figures = {};
    own->labels.clear();
    own->widget_views.remove_if([](const auto& each) { return !each.eye; });
    if (own->portraits.size() > portraits_kept)
        own->portraits.remove_if([&](const auto& each) { return each.last_frame != own->frame; });
    // Counted up only after the clearing above, which compares with the old number: a portrait
    // marked with it was asked for since the last draw.
    ++own->frame;

    glDisable(GL_SCISSOR_TEST);
    const camera* eye = camera::main(own->shown);
    if (!eye) {
        glClearColor(0.04f, 0.055f, 0.07f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        return;
    }

    const auto level = quality_level::of(own->options().quality);
    // Only the sheet shrinks with the quality: at 0.6, a 1280 by 720 window gets a 768 by 432
    // sheet. The view keeps the window's size.
    fit(own->scene, vec2(size) * level.resolution, level.samples);
    scene_view view = own->view_of(*eye, size);
    {
        // Its scope ends before the finishing pass, which has to draw into the caller's target and
        // not into the scene.
        const gl::target_keeper keep;
        own->painter().paint(view, own->scene);
    }
    own->post.draw(own->scene.picture(), own->options(), own->figures);
    // Drawn after the finishing pass, so the bars keep the full resolution and are not graded or
    // blurred.
    own->painter().paint_bars(view);
    own->labels = shape_pass::place_labels(view);
}

std::span<const screen_label> renderer::labels() const {
    return own->labels;
}

const render_figures& renderer::figures() const {
    return own->figures;
}

unsigned renderer::camera_picture(camera& eye, glm::ivec2 size) {
    auto& views = own->widget_views;
    auto found = std::find_if(views.begin(), views.end(), [&](const auto& each) { return each.eye == &eye; });
    // These are references into the list's entry, so the assignments below are remembered for the
    // next call.
    auto& [owner, sheet, drawn_at, drawn] =
        found != views.end() ? *found : views.emplace_back(parts::widget_view{eye});
    const double now = own->shown.clock().real_time();
    // A still camera is painted once, a minimap at most 15 times a second, and other views at
    // every call. A change of size repaints them all.
    const bool fresh = eye.still ? drawn : eye.sees == seen_by::minimap && now - drawn_at < minimap_period;
    if (sheet.size() == size && fresh)
        return sheet.picture().id();
    drawn_at = now;
    drawn = true;

    const gl::target_keeper keep;
    fit(sheet, size, widget_samples);
    scene_view view = own->view_of(eye, sheet.size());
    own->painter().paint(view, sheet);
    own->painter().paint_bars(view);
    return sheet.picture().id();
}

unsigned renderer::model_picture(const model_ptr& shown, const skin& worn, color trim, glm::ivec2 size) {
    size = glm::max(size, 1);
    // Size is part of the look, so one model shown at two sizes takes two portraits.
    const std::tuple look{worn.primary, worn.secondary, worn.pattern, trim, size};
    for (auto& each : own->portraits)
        if (each.shown == shown && each.look == look) {
            // Marks the portrait as in use, which spares it when the next draw clears out old
            // ones.
            each.last_frame = own->frame;
            return each.picture.id();
        }

    const gl::target_keeper keep;
    // The studio's world lasts for this call only; just the finished picture is kept.
    const model_studio studio(shown, worn, trim, float(size.x) / float(size.y));
    fit(own->studio_sheet, size, widget_samples);
    scene_view view = own->view_of(studio.eye(), size);
    own->painter().paint(view, own->studio_sheet);

    gl::texture picture(size, gl::format::rgba);
    // Copies from the framebuffer being read into the bound texture, so neither may be rebound
    // before this. The portrait needs its own copy because the next one paints over the shared
    // sheet.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, size.x, size.y);
    own->portraits.push_back({shown, look, std::move(picture), own->frame});
    return own->portraits.back().picture.id();
}

} // namespace vx
