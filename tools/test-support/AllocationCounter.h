#pragma once

#include "ThreadCount.h"

// Counts heap allocations made on the current thread while an instance is
// alive: every malloc, calloc, realloc and aligned allocation of the process
// goes through this test program's hooks, including those of a dlopen'ed
// plug-in and of operator new, which allocates with malloc.
class ScopedAllocationCounter : public ScopedThreadCount
{
public:
    ScopedAllocationCounter();

    // False in sanitizer builds, whose own allocators the hooks leave alone.
    static bool isAvailable();
};
