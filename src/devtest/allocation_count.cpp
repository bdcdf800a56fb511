#include "devtest/allocation_count.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// The one count of the whole program: the replaced `new` below is global by nature, and is linked only into
// a program that asks for the count. Relaxed, since only its growth over a frame is read.
std::atomic<std::int64_t> allocated{0};

} // namespace

namespace vx {

std::int64_t bytes_allocated() {
    return allocated.load(std::memory_order_relaxed);
}

} // namespace vx

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTORIX_OWN_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VANTORIX_OWN_ALLOCATOR 1
#endif

// The address sanitizer keeps `new` for itself, to pair it with `delete`; there the count stays at 0.
#ifndef VANTORIX_OWN_ALLOCATOR
// The array and no-throw forms of the standard library come here; the aligned forms are not counted.
void* operator new(std::size_t size) {
    allocated.fetch_add(std::int64_t(size), std::memory_order_relaxed);
    for (;;) {
        if (void* memory = std::malloc(size == 0 ? 1 : size))
            return memory;
        if (const std::new_handler handler = std::get_new_handler())
            handler();
        else
            throw std::bad_alloc();
    }
}
#endif
