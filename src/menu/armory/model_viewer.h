// Shows one model on a turntable, which a finger turns. Children lie over it.
#pragma once

#include "engine/graphics/model.h"
#include "engine/ui/widget.h"

namespace vx {

class camera;

class model_viewer final : public ui::chained<model_viewer> {
public:
    model_viewer();

    // `weapon` hangs on each of the model's hardpoints.
    void show_model(const model_ptr& shown, int skin, color trim, const model_ptr& weapon = {});

    // In degrees.
    float heading() const { return yaw; }
    const model_ptr& model() const { return on_show; }

private:
    void attached() override;
    void draw(ui::draw_list& out) const override;
    void rotate_model_ui(const pointer& finger);
    routine keep_turning();
    void turn();

    handle<object> studio, base_rot, exhibit;
    handle<camera> lens;
    model_ptr on_show;
    // What the camera must take in: the height of the model, and how steeply it is seen.
    float top = 0, pitch = 0;
    float yaw = 0, drawn_yaw = 0;
    double turned_at = 0, dragged_at = -1e9;
};

} // namespace vx
