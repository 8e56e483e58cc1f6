#pragma once

#include "LFO.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

namespace PhaserCore
{
using orbm::Legacy::LFO;

// The oscillator's contribution to a sample: the value of its previous tick, scaled.
inline float oscillatorPosition (const LFO& lfo)
{
    return (float) juce::jlimit (-1.0, 1.0, lfo.current * lfo.amount);
}

// Sweep positions for both channels, one sample at a time. Every channel
// replays the block-start oscillator, so both follow the same trajectory;
// only the random shape's draws differ, and for it the second channel keeps
// an oscillator state of its own and draws its own targets.
class SweepSource
{
public:
    SweepSource (LFO& oscillator, bool manual, juce::SmoothedValue<float>& phase, juce::int64 restart,
                 LFO::Snapshot* secondChannel)
        : lfo (oscillator), manualOn (manual), phaseRamp (phase), restartAt (restart), second (secondChannel)
    {
    }

    std::array<float, 2> next (int j)
    {
        const bool restart = j == restartAt;

        if (restart)
            lfo.resetPhase();

        float m0 = oscillatorPosition (lfo);
        lfo.tick();
        float m1 = m0;

        if (second != nullptr)
        {
            const auto first = lfo.snapshot();
            lfo.restore (*second);

            if (restart)
                lfo.resetPhase();

            m1 = oscillatorPosition (lfo);
            lfo.tick();
            *second = lfo.snapshot();
            lfo.restore (first);
        }

        if (manualOn)
            m0 = m1 = phaseRamp.getNextValue() - 2.0f;

        return { m0, m1 };
    }

private:
    LFO& lfo;
    const bool manualOn;
    juce::SmoothedValue<float>& phaseRamp;
    const juce::int64 restartAt;
    LFO::Snapshot* const second;
};
} // namespace PhaserCore
