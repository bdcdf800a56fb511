// Probes of the frame: its rate, how much it allocates, the device's network, and flag tints.
#pragma once

#include <cstdint>

#include "engine/scene.h"

namespace vx {

namespace ui {
class label;
}

// Shows the average frame rate of each interval, coloured by how bad it is, and keeps the extremes.
class advanced_fps final : public component {
public:
    float updateInterval = 0.5f;
    float accum = 0;
    int frames = 0;
    float timeleft = 0;
    float minfps = 200, maxfps = 0;
    ui::label* txt = nullptr;

    // What `txt` shows, as plain text and colour.
    std::string shown;
    color shown_color{};

    // One frame of this many real seconds.
    void count_frame(float dt);
    static color fps_color(float fps);

private:
    void awake() override;
    void update(float dt) override { count_frame(dt); }
};

// Counts the frames that allocate much, and complains when too many of each 60 do.
class QuickGCCheck final : public component {
public:
    static constexpr std::int64_t high_allocation = 5000;
    static constexpr int tolerated_frames = 10;

    std::int64_t lastFrameMemory = 0;
    int highAllocationFrames = 0;

    // One frame: its number and the bytes allocated so far.
    void check_frame(std::int64_t frame, std::int64_t allocated);

private:
    void start() override;
    void update(float) override;

    std::int64_t frame_number = 0;
};

// Writes the name of the device's network state each frame.
class test_internet final : public component {
public:
    ui::label* txt = nullptr;
    std::string shown;

private:
    void update(float) override;
};

// Makes one tinted copy of the base colour for each flag; the copies are there to be looked at.
class test_flag final : public component {
public:
    std::vector<color> all_flag;
    color base_mat = rgb(0xffffff);
    std::vector<color> copies;

private:
    void start() override;
};

} // namespace vx
