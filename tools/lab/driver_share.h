// Splits the CPU time that this thread spends in a stretch of code between the graphics driver and the
// rest. With software rendering the driver's work is CPU time too, and a frame's cost to us is what is left.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace vx::lab {

class driver_share {
public:
    struct split {
        double cpu_ms = 0;    // of this thread, user and system
        double driver_ms = 0; // the part of it spent in the driver
        double ours_ms() const { return cpu_ms - driver_ms; }
    };

    // Samples this thread only. Without access to the kernel's sampling, everything counts as ours. The
    // ring, a power of two in pages, holds the samples of one span: at 50 µs each, 8,192 pages last about
    // 2.9 s of CPU time, over three times the longest frame with the rasteriser on this thread.
    explicit driver_share(std::size_t ring_pages = 8192);
    driver_share(const driver_share&) = delete;
    ~driver_share();

    void begin();
    split end();
    bool sampling() const { return events >= 0; }

private:
    enum class origin { ours, driver, shared, unknown };
    struct tally {
        std::size_t samples = 0, driver = 0;
    };

    // Empties the ring, and when asked, weighs what it held.
    tally drain(bool weigh);
    // For the place where the thread was in user code, and the top of its stack there.
    bool in_driver(std::uint64_t place, std::span<const std::uint64_t> stack);
    origin origin_of(std::uint64_t address);

    int events = -1;
    void* ring = nullptr;
    std::size_t ring_bytes = 0;
    std::uint64_t page_bytes = 4096;
    const void* program = nullptr;
    double began_ms = 0;
    std::vector<std::uint64_t> top_of_stack; // of the sample being weighed, kept for its room
    // By page: a page lies in one file or in none.
    std::unordered_map<std::uint64_t, origin> pages;
};

} // namespace vx::lab
