#pragma once

// The phaser's processing core: a block of one or two channels through their
// all-pass chains with feedback, the sweep that drives the chains' shared
// coefficient, and the output's depth, gain and mix. The processor reads the
// parameters and the host's position once per block and hands them in here.

#include "OutputLevels.h"
#include "SweepSource.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

namespace PhaserCore
{
constexpr int maxPoles = 64;

// The framework's float tolerance: a difference within one epsilon of the
// larger magnitude, or below the smallest normal float, is no change.
bool approximatelyEqual (float a, float b);

// A linear ramp over the block from the previous block's value; no ramp at all
// when the value has not really changed.
juce::SmoothedValue<float> blockRamp (float previous, float next, int numSamples);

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

// Chains at rest: every state in use and the feedback sample exactly zero,
// so that silence in gives exactly silence out.
bool atRest (const ChannelChain* chains, int numChannels, int numPoles);

// After a block of silent input: chains with nothing left above the quiet
// level (Decay.h) are set to rest. True when they are at rest.
bool settle (ChannelChain* chains, int numChannels, int numPoles);

// A block of silence through chains at rest: the output would be silence, so
// only the sweep moves, sample by sample as runBlock moves it, and each chain
// ends with the coefficient runBlock would leave. The caller writes the silence.
void advanceAtRest (int numChannels, ChannelChain* chains, int numSamples, const BlockSettings& settings,
                    SweepSource& sweep);

// Whether this processor runs the fused chains (the fused instructions exist here).
bool hasFusedMultiplyAdd();
} // namespace PhaserCore
