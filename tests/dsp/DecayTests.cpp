// The tail's arithmetic at its edges; how well it matches the real ring is
// measured through the plug-in in tests/clap/ClapHostContractsTests.cpp.

#include "Decay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// Each case checks only the form of the result: infinite exactly when marked endless, never NaN,
// and always above zero. This holds even for zero poles, a bottom frequency of zero or above
// Nyquist, and NaN inputs.
TEST (Decay, TheTailGrowsWithWhatHoldsTheRingAndIsEndlessWhereNothingDecays)
{
    const double inf = std::numeric_limits<double>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();

    struct Case
    {
        const char* what;
        int poles;
        float feedback, lowN;
        bool endless;
    };

    const Case cases[] = {
        { "no feedback: the chain's own ring", 4, 0.0f, 0.0125f, false },
        { "the defaults", 14, 0.23f, 0.0126f, false },
        { "99 % at the bottom of the range", 64, 0.99f, 50.0f / 24000.0f, false },
        { "100 %", 14, 1.0f, 0.0126f, true },
        { "modulated past 100 %", 14, 1.5f, 0.0126f, true },
        { "a sweep above Nyquist", 14, 0.5f, 1.125f, false },
        { "a sweep at 0 Hz", 14, 0.5f, 0.0f, false },
        { "no poles", 0, 0.5f, 0.1f, false },
        { "not a number", 14, nan, 0.1f, true },
        { "no frequency", 14, 0.5f, nan, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const double tail = PhaserCore::tailSamples (c.poles, c.feedback, c.lowN);
        // A NaN feedback or frequency is expected to give an infinite tail, never a NaN one.
        EXPECT_EQ (tail == inf, c.endless) << tail;
        EXPECT_FALSE (std::isnan (tail));
        EXPECT_GT (tail, 0.0);
    }

    // Each of them, made worse, makes the tail longer.
    const double base = PhaserCore::tailSamples (14, 0.5f, 0.05f);
    // From 14 poles, feedback 0.5 and a normalised bottom of 0.05, each of these lengthens the
    // tail: one more pole, more feedback, or a lower bottom.
    EXPECT_GT (PhaserCore::tailSamples (15, 0.5f, 0.05f), base);
    EXPECT_GT (PhaserCore::tailSamples (14, 0.6f, 0.05f), base);
    EXPECT_GT (PhaserCore::tailSamples (14, 0.5f, 0.04f), base);
}
