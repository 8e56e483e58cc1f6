/*
 * Turns the gain and mix parameters into per-sample factors, decibels into linear gain and the mix
 * amount into a fraction, read from the ramp while it moves and from values cached at construction
 * otherwise.
 */
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>

namespace PhaserCore
{
inline double gainFromDecibels (float dB)
{
    return std::pow (10.0, (double) (dB / 20.0f));
}

inline float mixFraction (float mixAmount)
{
    // A mix amount of 1 gives 0 and 101 gives 1.
    return (mixAmount - 1.0f) / 100.0f;
}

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
    // Computed once from the ramps' targets, so a steady block needs no pow per sample.
    const double steadyGain;
    const float steadyMix;
};
} // namespace PhaserCore
