#pragma once

// The phaser's processing core: a block of one or two channels through their
// all-pass chains with feedback, the sweep that drives the chains' shared
// coefficient, and the output's depth, gain and mix. The processor reads the
// parameters and the host's position once per block and hands them in here.

#include "LFO.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

namespace PhaserCore
{
using orbm::Legacy::LFO;

constexpr int maxPoles = 64;

// The framework's float tolerance: a difference within one epsilon of the
// larger magnitude, or below the smallest normal float, is no change.
bool approximatelyEqual (float a, float b);

// A linear ramp over the block from the previous block's value; no ramp at all
// when the value has not really changed.
juce::SmoothedValue<float> blockRamp (float previous, float next, int numSamples);

inline double gainFromDecibels (float dB)
{
    return std::pow (10.0, (double) (dB / 20.0f));
}

inline float mixFraction (float mixAmount)
{
    return (mixAmount - 1.0f) / 100.0f;
}

// What one block reads once, in the units the loop uses.
struct BlockSettings
{
    float feedback;
    int numPoles;
    double depth;
    float stereoOffset;
    float lowN;    // bottom of the sweep, as a fraction of Nyquist
    float rangeN;  // width of the sweep, the same way
};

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

// Gain and mix for each sample, ramped or steady.
class OutputLevels
{
public:
    OutputLevels (juce::SmoothedValue<float>& gain, juce::SmoothedValue<float>& mix)
        : gainRamp (gain), mixRamp (mix),
          steadyGain (gainFromDecibels (gain.getTargetValue())),
          steadyMix (mixFraction (mix.getTargetValue()))
    {
    }

    double nextGain()
    {
        return gainRamp.isSmoothing() ? gainFromDecibels (gainRamp.getNextValue()) : steadyGain;
    }

    float nextMix()
    {
        return mixRamp.isSmoothing() ? mixFraction (mixRamp.getNextValue()) : steadyMix;
    }

private:
    juce::SmoothedValue<float>& gainRamp;
    juce::SmoothedValue<float>& mixRamp;
    const double steadyGain;
    const float steadyMix;
};

// A channel's all-pass states while a block runs, and its feedback sample.
struct ChannelChain
{
    double state[maxPoles];
    float feedbackSample;
    double lastCoefficient;
};

// Runs one block through the chains of its channels (one or two), in place.
// `fused` asks for fused multiply-adds in the chains; they are used where the
// processor has them.
void runBlock (bool fused, int numChannels, ChannelChain* chains, float* const* io, int numSamples,
               const BlockSettings& settings, SweepSource& sweep, OutputLevels& levels);
void runBlock (bool fused, int numChannels, ChannelChain* chains, double* const* io, int numSamples,
               const BlockSettings& settings, SweepSource& sweep, OutputLevels& levels);

// Whether this processor runs the fused chains (the fused instructions exist here).
bool hasFusedMultiplyAdd();
} // namespace PhaserCore
