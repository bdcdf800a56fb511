// The lock over the game server's hub. The sockets' threads pass positions on side by side, and take turns
// for the rest. A thread that waits to take its turn goes before any that would join the others, so that a
// steady stream of positions cannot hold off the commands.
#pragma once

#include <pthread.h>

namespace vx::relaying {

class hub_lock {
public:
    hub_lock() {
        pthread_rwlockattr_t kind;
        pthread_rwlockattr_init(&kind);
        pthread_rwlockattr_setkind_np(&kind, PTHREAD_RWLOCK_PREFER_WRITER_NONRECURSIVE_NP);
        pthread_rwlock_init(&held, &kind);
        pthread_rwlockattr_destroy(&kind);
    }
    hub_lock(const hub_lock&) = delete;
    ~hub_lock() { pthread_rwlock_destroy(&held); }

    void lock() { pthread_rwlock_wrlock(&held); }
    void unlock() { pthread_rwlock_unlock(&held); }
    void lock_shared() { pthread_rwlock_rdlock(&held); }
    void unlock_shared() { pthread_rwlock_unlock(&held); }

private:
    pthread_rwlock_t held;
};

} // namespace vx::relaying
