#include "LockCounter.h"

#if defined (SOLVANE_UNDER_SANITIZER)
 #define SOLVANE_LOCK_HOOKS 0
#else
 #define SOLVANE_LOCK_HOOKS 1
#endif

namespace
{
thread_local ThreadCount locks;
}

#if SOLVANE_LOCK_HOOKS
#include <atomic>
#include <dlfcn.h>
#include <pthread.h>
#include <time.h>

namespace
{
inline void noteLock() noexcept
{
    locks.note();
}

// The next definition of a function after ours: the C library's. Looked up
// once; a lookup racing another gives the same pointer.
template <typename Function>
Function next (std::atomic<Function>& cached, const char* name) noexcept
{
    auto f = cached.load (std::memory_order_acquire);

    if (f == nullptr)
    {
        f = reinterpret_cast<Function> (::dlsym (RTLD_NEXT, name));
        cached.store (f, std::memory_order_release);
    }

    return f;
}

std::atomic<int (*) (pthread_mutex_t*)> mutexLock { nullptr };
std::atomic<int (*) (pthread_mutex_t*, const timespec*)> mutexTimedLock { nullptr };
std::atomic<int (*) (pthread_rwlock_t*)> readLock { nullptr };
std::atomic<int (*) (pthread_rwlock_t*)> writeLock { nullptr };
}

// The executable exports these (ENABLE_EXPORTS), so that they stand before
// the C library's for every library of the process, dlopen'ed ones included.
extern "C"
{
int pthread_mutex_lock (pthread_mutex_t* mutex)
{
    noteLock();
    return next (mutexLock, "pthread_mutex_lock") (mutex);
}

int pthread_mutex_timedlock (pthread_mutex_t* mutex, const timespec* until)
{
    noteLock();
    return next (mutexTimedLock, "pthread_mutex_timedlock") (mutex, until);
}

int pthread_rwlock_rdlock (pthread_rwlock_t* lock)
{
    noteLock();
    return next (readLock, "pthread_rwlock_rdlock") (lock);
}

int pthread_rwlock_wrlock (pthread_rwlock_t* lock)
{
    noteLock();
    return next (writeLock, "pthread_rwlock_wrlock") (lock);
}
}
#endif

bool ScopedLockCounter::isAvailable()
{
    return SOLVANE_LOCK_HOOKS != 0;
}

ScopedLockCounter::ScopedLockCounter()
    : ScopedThreadCount (locks)
{
}
