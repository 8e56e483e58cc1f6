#pragma once

// What the test programs' hooks on the C library count on each thread (the
// allocation hooks allocations, the lock hooks locks), and a scope that counts
// while it lives. Scopes nest: an inner one leaves the outer one counting.

// The sanitizers bring hooks of their own on the same functions (their
// allocators, their lock tracking), which ours must leave alone.
// (g++ says so with __SANITIZE_*__, clang with __has_feature.)
#if defined (__has_feature)
 #if __has_feature (address_sanitizer) || __has_feature (thread_sanitizer)
  #define SOLVANE_UNDER_SANITIZER 1
 #endif
#endif

#if defined (__SANITIZE_ADDRESS__) || defined (__SANITIZE_THREAD__)
 #define SOLVANE_UNDER_SANITIZER 1
#endif

// One kind of event on one thread. Constant-initialised, so a thread_local of
// it needs no set-up and the hooks may use it from a thread's very first call.
struct ThreadCount
{
    bool counting = false;
    long events = 0;

    void note() noexcept
    {
        if (counting)
            ++events;
    }
};

class ScopedThreadCount
{
public:
    explicit ScopedThreadCount (ThreadCount& countOfThisThread) noexcept
        : tally (countOfThisThread), startCount (countOfThisThread.events), wasCounting (countOfThisThread.counting)
    {
        tally.counting = true;
    }

    ~ScopedThreadCount()
    {
        tally.counting = wasCounting;
    }

    long count() const noexcept
    {
        return tally.events - startCount;
    }

    ScopedThreadCount (const ScopedThreadCount&) = delete;
    ScopedThreadCount& operator= (const ScopedThreadCount&) = delete;

private:
    ThreadCount& tally;
    const long startCount;
    const bool wasCounting;
};
