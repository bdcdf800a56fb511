/*
 * Measures frames as they pass and turns the figures into text, colours or log entries. The frame
 * rate is averaged over an interval, and allocation growth is judged in blocks of 60 frames from
 * the running total of bytes_allocated(). The network state is read anew each frame, while the
 * flag tints are computed once at start.
 */
#include "devtest/frame_probes.h"

#include <fmt/core.h>

#include "devtest/allocation_count.h"
#include "engine/device/reachability.h"
#include "engine/log.h"
#include "engine/ui/label.h"
#include "engine/world.h"

namespace vx {

void advanced_fps::awake() {
    timeleft = updateInterval;
}

color advanced_fps::fps_color(float fps) {
    if (fps < 10)
        return {1, 0, 0, 1};
    if (fps < 20)
        return {1, 0.92156863f, 0.015686275f, 1};
    return {0, 1, 0, 1};
}

void advanced_fps::count_frame(float dt) {
    if (dt <= 0)
        return;
    timeleft -= dt;
    // Sums the rate of each frame, so the result is a mean of rates: frames of 0.1 s and 0.5 s
    // give (10 + 2) / 2 = 6.
    accum += 1 / dt;
    ++frames;
    if (timeleft > 0)
        return;
    const float fps = accum / float(frames);
    shown = fmt::format("{:.0f} FPS", fps);
    shown_color = fps_color(fps);
    if (txt)
        txt->text(shown).tint(shown_color);
    minfps = std::min(minfps, fps);
    maxfps = std::max(maxfps, fps);
    timeleft = updateInterval;
    accum = 0;
    frames = 0;
}

void QuickGCCheck::start() {
    // Without this baseline the first frame would be charged with all that was allocated before
    // it.
    lastFrameMemory = bytes_allocated();
}

void QuickGCCheck::update(float) {
    check_frame(++frame_number, bytes_allocated());
}

void QuickGCCheck::check_frame(std::int64_t frame, std::int64_t allocated) {
    const std::int64_t growth = allocated - lastFrameMemory;
    lastFrameMemory = allocated;
    if (growth > high_allocation)
        ++highAllocationFrames;
    if (frame % 60 != 0)
        return;
    // Ten such frames in a block pass and eleven are reported. The growth logged is that of the
    // block's last frame alone.
    if (highAllocationFrames > tolerated_frames) {
        log_warning(world(), fmt::format("Frame {0}: High GC Alloc: {1} bytes", frame, growth));
        log_error(world(),
                  fmt::format("⚠️ GC PROBLEM: {0}/60 frames had high allocation!", highAllocationFrames));
    }
    highAllocationFrames = 0;
}

void test_internet::update(float) {
    // A missing service is shown as no network.
    auto* network = world().find_service<reachability>();
    const network_kind kind = network ? network->network() : network_kind::none;
    shown = kind == network_kind::none      ? "NotReachable"
            : kind == network_kind::carrier ? "ReachableViaCarrierDataNetwork"
                                            : "ReachableViaLocalAreaNetwork";
    if (txt)
        txt->text(shown);
}

void test_flag::start() {
    static constexpr std::array<color, 4> first_tints{color{1, 0, 0, 1}, color{0, 1, 0, 1}, color{0, 0, 1, 1},
                                                      color{1, 0.92156863f, 0.015686275f, 1}};
    copies.clear();
    // The first four flags take the fixed tints; from the fifth on a flag's own colour is used.
    for (std::size_t i = 0; i < all_flag.size(); ++i)
        copies.push_back(base_mat * (i < first_tints.size() ? first_tints[i] : all_flag[i]));
}

} // namespace vx
