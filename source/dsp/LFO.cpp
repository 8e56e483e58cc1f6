/*
 * Oscillator setup and control: shared wave tables at construction, phase resets and random
 * targets, speed turned into a per-sample table increment, and sweep state copied to and from a
 * Snapshot for replays.
 */
#include "LFO.h"

namespace orbm::Legacy
{
LFO::LFO()
    : tables (LookUpTables::acquire())
{
}

void LFO::resetPhase() noexcept
{
    phase = 0.0;

    if (shape.load (std::memory_order_relaxed) == randomShape)
        drawRandomTarget();
}

void LFO::drawRandomTarget() noexcept
{
    // The generator's next 32 bits, spread over -1 <= target < 1.
    const auto r = (juce::uint32) random.nextInt();
    target = (double) r / 4294967296.0 * 2.0 - 1.0;
    // Spreads the move over slewSamples ticks, so tick reaches the target without a jump.
    step = (target - current) / slewSamples;
}

double LFO::rateInHz (bool synced, float speed, double hostBpm) noexcept
{
    if (! synced)
        return (double) speed;

    // k runs 1..96: 32 straight divisions, then 32 triplets, then 32 dotted.
    const float j = 3.0f * speed + 1.0f;
    const int k = (int) j;

    int sixteenths = k;
    double factor = 1.0;

    if (k >= 65)
    {
        sixteenths = k - 64;
        factor = 2.0 / 3.0;
    }
    else if (k >= 33)
    {
        sixteenths = k - 32;
        factor = 1.5;
    }

    // Beats per second times four sixteenths per beat, scaled by factor and divided by sixteenths;
    // 120 bpm at k = 4 gives 2 Hz.
    return (1.0 / (60.0 / hostBpm)) * 4.0 * factor / (double) sixteenths;
}

void LFO::setRate (bool synced, float speed, double hostBpm) noexcept
{
    // Table points per sample: 1 Hz at 44100 Hz advances about 0.743 points.
    increment = rateInHz (synced, speed, hostBpm) / (lfoSampleRate * (1.0 / (double) tableSize));
}

LFO::Snapshot LFO::snapshot() const noexcept
{
    return { phase, increment, amount, lfoSampleRate, current, target, step };
}

void LFO::restore (const Snapshot& s) noexcept
{
    phase = s.phase;
    increment = s.increment;
    amount = s.amount;
    lfoSampleRate = s.lfoSampleRate;
    current = s.current;
    target = s.target;
    step = s.step;
}
} // namespace orbm::Legacy
