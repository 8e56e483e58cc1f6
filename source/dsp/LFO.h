#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

namespace orbm::Legacy
{
// The phaser's sweep oscillator: one value from -1 to 1 per sample, read from
// a wave table (sine, triangle, square, ramp) or drawn at random once per
// cycle, and slewed so that it never jumps. Everything but `shape` belongs to
// the audio thread.
class LFO
{
public:
    enum Shape
    {
        sineShape = 1,
        triangleShape = 2,
        squareShape = 3,
        rampShape = 4,
        randomShape = 5
    };

    static constexpr int tableSize = 32768;

    // The four wave tables, built once and shared by every oscillator in the
    // process; read-only once built.
    class LookUpTables
    {
    public:
        LookUpTables();

        // The tables every oscillator in the process shares: the live ones if
        // any oscillator still holds them, freshly built ones otherwise.
        static std::shared_ptr<const LookUpTables> acquire();

        // 0 sine, 1 triangle, 2 square, 3 ramp.
        std::array<std::vector<double>, 4> tables;
    };

    // Everything a block replay needs to run the same sweep again.
    struct Snapshot
    {
        double phase, increment, amount, lfoSampleRate, current, target, step;
    };

    LFO();

    // Advances one sample and returns the new output.
    double tick() noexcept
    {
        const int currentShape = shape.load (std::memory_order_relaxed);

        phase += increment;

        if (phase > (double) tableSize)
        {
            phase -= (double) tableSize;

            if (currentShape == randomShape)
                drawRandomTarget();
        }

        if (currentShape >= sineShape && currentShape <= rampShape)
        {
            const double v = tables->tables[(size_t) (currentShape - 1)][(size_t) tableIndex (phase)];

            if (v != target)
            {
                target = v;
                step = (v - current) / slewSamples;
            }
        }

        if ((step < 0.0 && current > target) || (step > 0.0 && current < target))
            current += step;

        current = juce::jlimit (-1.0, 1.0, current);
        return current;
    }

    // Back to the start of the cycle; the random shape draws a new target.
    void resetPhase() noexcept;

    // Rate in Hz from the speed parameter: Hz when free, one of the 96 tempo
    // divisions of `hostBpm` when synced.
    static double rateInHz (bool synced, float speed, double hostBpm) noexcept;
    void setRate (bool synced, float speed, double hostBpm) noexcept;

    void saveState() noexcept        { saved = snapshot(); }
    void restoreState() noexcept     { restore (saved); }

    Snapshot snapshot() const noexcept;
    void restore (const Snapshot& s) noexcept;

    double phase = 0.0;
    double increment = 0.0;
    double amount = 0.0;
    double lfoSampleRate = 44100.0;
    double current = 0.0;
    double target = 0.0;
    double step = 0.0;
    juce::Random random;
    Snapshot saved { phase, increment, amount, lfoSampleRate, current, target, step };
    double slewSamples = 1.0;
    std::atomic<int> shape { sineShape };
    std::shared_ptr<const LookUpTables> tables;

private:
    // Table index of a phase: whole table points, wrapped into the table. A
    // phase that has run away (an absurd host tempo) still reads inside it.
    static int tableIndex (double p) noexcept
    {
        if (! (p > -2147483648.0 && p < 2147483648.0))
            return 0;

        return (int) p & (tableSize - 1);
    }

    void drawRandomTarget() noexcept;

    JUCE_DECLARE_NON_COPYABLE (LFO)
};
} // namespace orbm::Legacy
