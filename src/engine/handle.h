// Safe references: a handle to something that has been destroyed reads as empty. Main thread only.
#pragma once

#include <concepts>
#include <cstddef>
#include <utility>

namespace vx {

namespace detail {
struct life {
    int references = 1;
    bool alive = true;

    static void release(life* block);
};
} // namespace detail

// The base of everything that a handle can refer to.
class trackable {
public:
    trackable() : block(new detail::life) {}
    trackable(const trackable&) = delete;
    trackable& operator=(const trackable&) = delete;
    virtual ~trackable();

protected:
    // Empties every handle ahead of the destructor.
    void expire() { block->alive = false; }

private:
    template <class>
    friend class handle;
    detail::life* block;
};

template <class T>
class handle {
public:
    handle() = default;
    handle(std::nullptr_t) {}
    handle(T* target)
        : target(target), block(target ? static_cast<const trackable*>(target)->block : nullptr) {
        retain();
    }
    handle(T& target) : handle(&target) {}
    handle(const handle& other) : target(other.target), block(other.block) { retain(); }
    handle(handle&& other) noexcept : target(other.target), block(std::exchange(other.block, nullptr)) {}
    handle& operator=(handle other) noexcept {
        std::swap(target, other.target);
        std::swap(block, other.block);
        return *this;
    }
    ~handle() {
        if (block)
            detail::life::release(block);
    }

    T* get() const { return block && block->alive ? target : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return block && block->alive; }
    bool operator==(const handle& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

private:
    void retain() {
        if (block)
            ++block->references;
    }

    T* target = nullptr;
    detail::life* block = nullptr;
};

} // namespace vx
