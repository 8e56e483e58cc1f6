/*
 * Converts tail lengths to frames and tells the host only of changes large enough to matter,
 * keeping the last value told in an atomic.
 */
#include "ClapTailReport.h"

#include <cmath>
#include <limits>

namespace solvane::clap
{
namespace
{
    constexpr auto endless = (uint32_t) std::numeric_limits<int32_t>::max();
}

uint32_t ClapTailReport::framesOf (double seconds, double sampleRate) noexcept
{
    const double frames = seconds * sampleRate;

    // Also catches NaN and negative tails: every comparison with NaN is false, so both give 0.
    if (! (frames > 0.0))
        return 0;

    // Rounds up: 0.5 s at 44,100 Hz is 22,050 frames, and 0.00001 s gives 1.
    return frames >= (double) endless ? endless : (uint32_t) std::ceil (frames);
}

bool ClapTailReport::matters (uint32_t told, uint32_t now) noexcept
{
    if (told == now)
        return false;

    if (told == endless || now == endless)
        return true;

    const auto longer = told > now ? told : now;
    const auto difference = longer - (told > now ? now : told);
    // Measured against a tenth of the longer value: 1,000 to 1,090 stays quiet (90 ≤ 109), 1,000
    // to 1,200 is told (200 > 120), and any change from 0 is told.
    return difference > longer / 10;
}

uint32_t ClapTailReport::tell (double seconds, double sampleRate) noexcept
{
    const auto frames = framesOf (seconds, sampleRate);
    told.store (frames, std::memory_order_relaxed);
    return frames;
}

void ClapTailReport::afterBlock (double seconds, double sampleRate, const ClapHostExtensions& host) noexcept
{
    const auto now = framesOf (seconds, sampleRate);

    if (! matters (told.load (std::memory_order_relaxed), now))
        return;

    // Told now, so that the next blocks with the same settings stay quiet
    // whether or not the host asks at once.
    told.store (now, std::memory_order_relaxed);
    host.tailChanged();
}
}
