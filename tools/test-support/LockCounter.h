#pragma once

#include "ThreadCount.h"

// Counts the locks the current thread takes while an instance is alive: every
// pthread mutex and read-write lock of the process, the plug-in's included
// (std::mutex and the framework's critical sections are pthread mutexes), goes
// through this program's hooks. Spin locks are not seen.
class ScopedLockCounter : public ScopedThreadCount
{
public:
    ScopedLockCounter();

    // False in sanitizer builds, whose own hooks on these functions must stay.
    static bool isAvailable();
};
