#include "AllocationCounter.h"

#include <cerrno>
#include <cstddef>

// The sanitizers bring allocators of their own, which these hooks would bypass.
// (g++ says so with __SANITIZE_*__, clang with __has_feature.)
#if defined (__has_feature)
 #if __has_feature (address_sanitizer) || __has_feature (thread_sanitizer)
  #define SOLVANE_UNDER_SANITIZER 1
 #endif
#endif

#if defined (__SANITIZE_ADDRESS__) || defined (__SANITIZE_THREAD__) || defined (SOLVANE_UNDER_SANITIZER)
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
// Plain thread-locals of the executable need no set-up, so the hooks may use
// them from the very first allocation of a thread.
thread_local bool counting = false;
thread_local long allocations = 0;

inline void noteAllocation() noexcept
{
    if (counting)
        ++allocations;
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

    if (alignment < sizeof (void*) || (alignment & (alignment - 1)) != 0)
        return EINVAL;

    *result = __libc_memalign (alignment, size);
    return *result != nullptr || size == 0 ? 0 : ENOMEM;
}
}
#else
namespace
{
thread_local bool counting = false;
thread_local long allocations = 0;
}
#endif

bool ScopedAllocationCounter::isAvailable()
{
    return SOLVANE_ALLOCATION_HOOKS != 0;
}

ScopedAllocationCounter::ScopedAllocationCounter()
    : startCount (allocations), wasCounting (counting)
{
    counting = true;
}

ScopedAllocationCounter::~ScopedAllocationCounter()
{
    counting = wasCounting;
}

long ScopedAllocationCounter::count() const
{
    return allocations - startCount;
}
