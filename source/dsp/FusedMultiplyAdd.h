#pragma once

// Fused multiply-add, per architecture and compiler. On x86-64 only some
// processors have it: code that uses it is built for it alone
// (SOLVANE_FMA_TARGET) and chosen at run time. On 64-bit ARM every processor
// has it. Elsewhere std::fma may be a slow library call, so it is never chosen.

#if defined (__GNUC__) || defined (__clang__)
 #define SOLVANE_ALWAYS_INLINE inline __attribute__ ((always_inline))
#elif defined (_MSC_VER)
 #define SOLVANE_ALWAYS_INLINE __forceinline
#else
 #define SOLVANE_ALWAYS_INLINE inline
#endif

#if (defined (__x86_64__) || defined (__i386__)) && (defined (__GNUC__) || defined (__clang__))
 #define SOLVANE_FMA_TARGET __attribute__ ((target ("fma")))
#else
 #define SOLVANE_FMA_TARGET
#endif

namespace FusedMultiplyAdd
{
    // Whether this processor runs fused multiply-add instructions.
    inline bool available()
    {
       #if (defined (__x86_64__) || defined (__i386__)) && (defined (__GNUC__) || defined (__clang__))
        __builtin_cpu_init();
        return __builtin_cpu_supports ("fma");
       #elif defined (__aarch64__) || defined (_M_ARM64)
        return true;
       #else
        return false;
       #endif
    }
}
