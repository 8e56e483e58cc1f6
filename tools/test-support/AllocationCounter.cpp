/*
 * Replaces the C allocation functions with versions that add to the calling thread's allocation
 * count and then forward to glibc's allocator. Where the hooks are off, it only defines the
 * per-thread count. ScopedAllocationCounter switches counting on over that count for its lifetime.
 */
#include "AllocationCounter.h"

#include <cerrno>
#include <cstddef>

#if defined (SOLVANE_UNDER_SANITIZER) || defined (_WIN32)
 // (Windows has no glibc allocator to hook: the counter reports itself
 // unavailable there.)
 #define SOLVANE_ALLOCATION_HOOKS 0
#else
 #define SOLVANE_ALLOCATION_HOOKS 1
#endif

#if SOLVANE_ALLOCATION_HOOKS
// glibc's own allocator, under the names it exports for hooks like these.
extern "C" void* __libc_malloc (size_t);
extern "C" void* __libc_calloc (size_t, size_t);
extern "C" void* __libc_realloc (void*, size_t);
extern "C" void* __libc_memalign (size_t, size_t);

namespace
{
// This count is per thread, so a scope sees only the allocations of its own thread.
thread_local ThreadCount allocations;

inline void noteAllocation() noexcept
{
    allocations.note();
}
}

extern "C"
{
void* malloc (size_t size)
{
    noteAllocation();
    return __libc_malloc (size);
}

void* calloc (size_t count, size_t size)
{
    noteAllocation();
    return __libc_calloc (count, size);
}

void* realloc (void* block, size_t size)
{
    noteAllocation();
    return __libc_realloc (block, size);
}

void* memalign (size_t alignment, size_t size)
{
    noteAllocation();
    return __libc_memalign (alignment, size);
}

void* aligned_alloc (size_t alignment, size_t size)
{
    noteAllocation();
    return __libc_memalign (alignment, size);
}

int posix_memalign (void** result, size_t alignment, size_t size)
{
    noteAllocation();

    // The alignment must be a power of two no smaller than a pointer. For example, 16 passes,
    // while 24 fails because 24 & 23 is 16. The call is counted even when it is rejected.
    if (alignment < sizeof (void*) || (alignment & (alignment - 1)) != 0)
        return EINVAL;

    *result = __libc_memalign (alignment, size);
    // A null result counts as success only when the size is 0.
    return *result != nullptr || size == 0 ? 0 : ENOMEM;
}
}
#else
namespace
{
thread_local ThreadCount allocations;
}
#endif

bool ScopedAllocationCounter::isAvailable()
{
    return SOLVANE_ALLOCATION_HOOKS != 0;
}

ScopedAllocationCounter::ScopedAllocationCounter()
    : ScopedThreadCount (allocations)
{
}
