#include "lab/driver_share.h"

#include <dlfcn.h>
#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <ctime>
#include <string_view>
#include <utility>

namespace vx::lab {
namespace {

// One sample for each 50 µs of this thread's CPU time, on a timer of the kernel's own, so that the tick of
// the scheduler does not decide where samples fall.
constexpr std::uint64_t sample_period_ns = 50'000;
// Enough of the stack to reach, through the frames of a library routine, the return address of its caller.
constexpr std::uint32_t stack_bytes = 512;

// The libraries of an OpenGL implementation. Code that such a driver compiles at run time lies in no file,
// and is the driver's too.
constexpr std::array driver_files{"libGL",   "libEGL",  "libGLES", "libglapi", "libgallium",
                                  "libLLVM", "_dri.so", "libdrm",  "libgbm",   "libvulkan"};

double thread_cpu_ms() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) * 1e-6;
}

bool in_kernel(std::uint64_t address) {
    return address >= 0xffff800000000000ull;
}

} // namespace

driver_share::driver_share(std::size_t ring_pages) {
    Dl_info own{};
    if (dladdr(reinterpret_cast<const void*>(&thread_cpu_ms), &own))
        program = own.dli_fbase;

    perf_event_attr asked{};
    asked.size = sizeof asked;
    asked.type = PERF_TYPE_SOFTWARE;
    asked.config = PERF_COUNT_SW_TASK_CLOCK;
    asked.sample_period = sample_period_ns;
    asked.sample_type = PERF_SAMPLE_IP | PERF_SAMPLE_CALLCHAIN | PERF_SAMPLE_STACK_USER;
    asked.sample_stack_user = stack_bytes;
    asked.sample_max_stack = 4;
    asked.exclude_callchain_kernel = 1;
    asked.disabled = 1;
    asked.exclude_hv = 1;
    events = int(syscall(SYS_perf_event_open, &asked, 0, -1, -1, 0));
    if (events < 0)
        return;
    page_bytes = std::uint64_t(sysconf(_SC_PAGESIZE));
    // The kernel may lock less memory for us than asked; a smaller ring still serves, counting what it
    // misses as ours.
    for (; !ring && ring_pages >= 1; ring_pages /= 2) {
        ring_bytes = (ring_pages + 1) * page_bytes;
        ring = mmap(nullptr, ring_bytes, PROT_READ | PROT_WRITE, MAP_SHARED, events, 0);
        if (ring == MAP_FAILED)
            ring = nullptr;
    }
    if (!ring)
        close(std::exchange(events, -1));
}

driver_share::~driver_share() {
    if (ring)
        munmap(ring, ring_bytes);
    if (events >= 0)
        close(events);
}

void driver_share::begin() {
    if (events >= 0) {
        drain(false);
        ioctl(events, PERF_EVENT_IOC_RESET, 0);
        ioctl(events, PERF_EVENT_IOC_ENABLE, 0);
    }
    began_ms = thread_cpu_ms();
}

driver_share::split driver_share::end() {
    split taken{.cpu_ms = thread_cpu_ms() - began_ms};
    if (events < 0)
        return taken;
    ioctl(events, PERF_EVENT_IOC_DISABLE, 0);
    std::uint64_t sampled_ns = 0;
    if (read(events, &sampled_ns, sizeof sampled_ns) != sizeof sampled_ns)
        sampled_ns = 0;
    const auto [samples, driver] = drain(true);
    // When the ring fills, the kernel drops the samples that follow, so those kept show only the start of
    // the span. The ones it dropped are counted, as ours.
    const std::size_t due = std::max<std::size_t>(samples, sampled_ns / sample_period_ns);
    if (due > 0)
        taken.driver_ms = taken.cpu_ms * double(driver) / double(due);
    return taken;
}

// Each record holds the place, the call chain (in the kernel: where user code called or faulted) and a
// copy of the top of the user stack. Reading them allocates nothing once the stack buffer has grown, so
// that the heap is the same for the next span as for this one.
driver_share::tally driver_share::drain(bool weigh) {
    auto& head = *static_cast<perf_event_mmap_page*>(ring);
    const auto* data = static_cast<const unsigned char*>(ring) + head.data_offset;
    const std::uint64_t size = head.data_size;
    const std::uint64_t written = std::atomic_ref(head.data_head).load(std::memory_order_acquire);
    const auto word = [&](std::uint64_t at) {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < sizeof value; ++i)
            reinterpret_cast<unsigned char*>(&value)[i] = data[(at + i) % size];
        return value;
    };

    tally counted;
    for (std::uint64_t at = head.data_tail; weigh && at < written;) {
        perf_event_header record;
        for (std::size_t i = 0; i < sizeof record; ++i)
            reinterpret_cast<unsigned char*>(&record)[i] = data[(at + i) % size];
        if (record.type == PERF_RECORD_SAMPLE) {
            std::uint64_t next = at + sizeof record;
            std::uint64_t place = word(next);
            next += 8;
            const std::uint64_t chain = word(next);
            next += 8;
            if (in_kernel(place)) {
                place = 0;
                for (std::uint64_t i = 0; i + 1 < chain; ++i)
                    if (word(next + 8 * i) == PERF_CONTEXT_USER) {
                        place = word(next + 8 * (i + 1));
                        break;
                    }
            }
            next += 8 * chain;
            const std::uint64_t copied = word(next);
            next += 8;
            const std::uint64_t filled = copied ? word(next + copied) : 0;
            top_of_stack.clear();
            for (std::uint64_t i = 0; i + 8 <= std::min(copied, filled); i += 8)
                top_of_stack.push_back(word(next + i));
            ++counted.samples;
            counted.driver += in_driver(place, top_of_stack);
        }
        at += record.size;
    }
    std::atomic_ref(head.data_tail).store(written, std::memory_order_release);
    return counted;
}

// Time in a library that both use, such as the C library's copying and allocation, goes to its caller
// when the top of the stack shows the driver's code; otherwise it stays ours, so doubt counts against us.
// So does time in the kernel on our behalf, and time in the kernel with no user place.
bool driver_share::in_driver(std::uint64_t place, std::span<const std::uint64_t> stack) {
    if (place == 0)
        return false;
    const origin where = origin_of(place);
    if (where != origin::shared)
        return where == origin::driver || where == origin::unknown;
    for (const auto value : stack)
        if (const origin caller = origin_of(value); caller == origin::driver || caller == origin::ours)
            return caller == origin::driver;
    return false;
}

driver_share::origin driver_share::origin_of(std::uint64_t address) {
    const auto [known, added] = pages.try_emplace(address / page_bytes, origin::unknown);
    if (!added)
        return known->second;
    Dl_info found{};
    if (!dladdr(reinterpret_cast<const void*>(address), &found) || !found.dli_fname)
        return known->second = origin::unknown;
    const std::string_view file = found.dli_fname;
    known->second = found.dli_fbase == program ? origin::ours : origin::shared;
    for (const std::string_view each : driver_files)
        if (file.find(each) != std::string_view::npos)
            known->second = origin::driver;
    return known->second;
}

} // namespace vx::lab
