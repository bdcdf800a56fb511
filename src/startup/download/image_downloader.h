// Fetches a picture into a widget when it starts, and shows how far it has come.
#pragma once

#include "engine/scene.h"

namespace vx {

namespace ui {
class label;
class picture;
class progress_bar;
} // namespace ui

class image_downloader final : public component {
public:
    std::string imageURL;
    // It keeps its picture when the download fails.
    handle<ui::picture> targetRenderer;
    // Both may be left empty.
    handle<ui::progress_bar> progressSlider;
    handle<ui::label> progressText;

private:
    void start() override;
    void show_progress(float share);
};

} // namespace vx
