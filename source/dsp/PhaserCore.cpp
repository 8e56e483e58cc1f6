// Speed. The all-pass chains carry the feedback loop: every sample's chain
// waits for the previous sample's output, stage after stage, so that chain is
// the one strictly serial part. Everything else (oscillator, coefficient,
// gain, mix) is independent of it and sits in the same per-sample loop, where
// the processor works on it while the chain is still in flight; the two
// channels run side by side for the same reason. The oscillator's own
// sample-to-sample dependency would cost as much again if it ran in a loop of
// its own. Each value is computed with the same operations, in the same
// precision and order, as doing it all per sample, one channel after the other.
// The one exception is opt-in per processor and on by default: where the
// processor has FMA, the chains use fused multiply-adds, which round once
// where multiply-then-add rounds twice, and halve the chain's latency.

#include "PhaserCore.h"
#include "Decay.h"
#include "FusedMultiplyAdd.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Every sum and product below is meant exactly as written: the compiler may
// not fuse them, even where the fused chains enable the instructions. The
// chains fuse theirs explicitly.
#if defined (__clang__)
 #pragma clang fp contract (off)
#elif defined (__GNUC__)
 #pragma GCC push_options
 #pragma GCC optimize ("fp-contract=off")
#endif

namespace PhaserCore
{
bool approximatelyEqual (float a, float b)
{
    if (! (std::isfinite (a) && std::isfinite (b)))
        return a == b;

    const float diff = std::abs (a - b);
    return diff <= std::numeric_limits<float>::min()
        || diff <= std::numeric_limits<float>::epsilon() * std::max (std::abs (a), std::abs (b));
}

juce::SmoothedValue<float> blockRamp (float previous, float next, int numSamples)
{
    juce::SmoothedValue<float> ramp;
    ramp.setCurrentAndTargetValue (previous);
    ramp.reset (numSamples);

    if (! approximatelyEqual (next, previous))
        ramp.setTargetValue (next);

    return ramp;
}

namespace
{
// Sweep position -1..1 to all-pass coefficient, linear in frequency, no warping.
double coefficientFor (float m, const BlockSettings& s)
{
    const float p = (m + 1.0f) * 0.5f * s.rangeN + s.lowN;
    return (1.0 - (double) p) / ((double) p + 1.0);
}

// The second channel sweeps ahead by the stereo offset, reflected back at the top.
float offsetPosition (float m, float offset)
{
    m = m + offset;
    return m > 1.0f ? 2.0f - m : m;
}

float feedbackInput (float feedbackSample, float feedback, float x)   { return feedbackSample * feedback + x; }
double feedbackInput (float feedbackSample, float feedback, double x) { return (double) (feedbackSample * feedback) + x; }

float mixedOutput (float x, double wet, double gain, float w)
{
    return (float) (wet * gain * (double) w + (double) (x * (1.0f - w)));
}

double mixedOutput (double x, double wet, double gain, float w)
{
    return x * (double) (1.0f - w) + wet * gain * (double) w;
}

template <size_t numChannels>
std::array<double, numChannels> nextCoefficients (SweepSource& sweep, int j, const BlockSettings& s)
{
    const auto m = sweep.next (j);
    std::array<double, numChannels> a;
    a[0] = coefficientFor (m[0], s);

    if constexpr (numChannels == 2)
        a[1] = coefficientFor (offsetPosition (m[1], s.stereoOffset), s);

    return a;
}

template <bool fused, size_t numChannels, typename Sample>
SOLVANE_ALWAYS_INLINE
void runBlock (ChannelChain* chains, Sample* const* io, int numSamples, const BlockSettings& s,
               SweepSource& sweep, OutputLevels& levels)
{
    if (numSamples <= 0)
        return;

    // Kept in registers: a float in memory could be one of the output samples.
    float feedbackSamples[numChannels];

    for (size_t c = 0; c < numChannels; ++c)
        feedbackSamples[c] = chains[c].feedbackSample;

    // The coefficients run one sample ahead of the chains, so that the next
    // sample's are ready by the time the chain reaches it.
    auto a = nextCoefficients<numChannels> (sweep, 0, s);

    for (int j = 0; j < numSamples; ++j)
    {
        const auto aNow = a;

        if (j + 1 < numSamples)
            a = nextCoefficients<numChannels> (sweep, j + 1, s);

        Sample x[numChannels];
        double y[numChannels];

        for (size_t c = 0; c < numChannels; ++c)
        {
            // A NaN or infinity from the host counts as silence: passed on, it
            // would reach whatever comes after this plug-in.
            const Sample in = io[c][j];
            x[c] = std::isfinite (in) ? in : Sample (0);
            y[c] = (double) feedbackInput (feedbackSamples[c], s.feedback, x[c]);
        }

        // Stages n-1 down to 0; the stages above n keep their state.
        for (int i = s.numPoles - 1; i >= 0; --i)
        {
            for (size_t c = 0; c < numChannels; ++c)
            {
                double& state = chains[c].state[i];

                if constexpr (fused)
                {
                    const double out = std::fma (-aNow[c], y[c], state);
                    state = std::fma (aNow[c], out, y[c]);
                    y[c] = out;
                }
                else
                {
                    const double out = -aNow[c] * y[c] + state;
                    state = aNow[c] * out + y[c];
                    y[c] = out;
                }
            }
        }

        const double gain = levels.nextGain();
        const float w = levels.nextMix();

        for (size_t c = 0; c < numChannels; ++c)
        {
            // A NaN or infinity that got into the loop would circulate for
            // ever: start this channel's chain afresh instead. Only the stages
            // in use can have taken it in.
            if (! std::isfinite (y[c]))
            {
                std::fill (std::begin (chains[c].state), std::end (chains[c].state), 0.0);
                y[c] = 0.0;
            }

            feedbackSamples[c] = (float) y[c];

            const double wet = y[c] * s.depth + (double) x[c];
            io[c][j] = (Sample) mixedOutput (x[c], wet, gain, w);
        }
    }

    // The last sample computed no coefficients ahead: `a` holds its own.
    for (size_t c = 0; c < numChannels; ++c)
    {
        chains[c].feedbackSample = feedbackSamples[c];
        chains[c].lastCoefficient = a[c];
    }
}

template <size_t numChannels, typename Sample>
void runBlockPlain (ChannelChain* chains, Sample* const* io, int numSamples, const BlockSettings& s,
                    SweepSource& sweep, OutputLevels& levels)
{
    runBlock<false, numChannels> (chains, io, numSamples, s, sweep, levels);
}

// The same loop built for the fused instructions, chosen at run time where
// not every processor of the architecture has them.
template <size_t numChannels, typename Sample>
SOLVANE_FMA_TARGET
void runBlockFused (ChannelChain* chains, Sample* const* io, int numSamples, const BlockSettings& s,
                    SweepSource& sweep, OutputLevels& levels)
{
    runBlock<true, numChannels> (chains, io, numSamples, s, sweep, levels);
}

const bool cpuHasFma = FusedMultiplyAdd::available();

template <size_t numChannels, typename Sample>
void runBlockOn (bool fused, ChannelChain* chains, Sample* const* io, int numSamples, const BlockSettings& s,
                 SweepSource& sweep, OutputLevels& levels)
{
    if (fused && cpuHasFma)
        runBlockFused<numChannels> (chains, io, numSamples, s, sweep, levels);
    else
        runBlockPlain<numChannels> (chains, io, numSamples, s, sweep, levels);
}

template <typename Sample>
void runChannels (bool fused, int numChannels, ChannelChain* chains, Sample* const* io, int numSamples,
                  const BlockSettings& s, SweepSource& sweep, OutputLevels& levels)
{
    if (numChannels == 2)
        runBlockOn<2> (fused, chains, io, numSamples, s, sweep, levels);
    else if (numChannels == 1)
        runBlockOn<1> (fused, chains, io, numSamples, s, sweep, levels);
}
} // namespace

void runBlock (bool fused, int numChannels, ChannelChain* chains, float* const* io, int numSamples,
               const BlockSettings& settings, SweepSource& sweep, OutputLevels& levels)
{
    runChannels (fused, numChannels, chains, io, numSamples, settings, sweep, levels);
}

void runBlock (bool fused, int numChannels, ChannelChain* chains, double* const* io, int numSamples,
               const BlockSettings& settings, SweepSource& sweep, OutputLevels& levels)
{
    runChannels (fused, numChannels, chains, io, numSamples, settings, sweep, levels);
}

bool atRest (const ChannelChain* chains, int numChannels, int numPoles)
{
    for (int c = 0; c < numChannels; ++c)
    {
        if (chains[c].feedbackSample != 0.0f)
            return false;

        for (int i = 0; i < numPoles; ++i)
            if (chains[c].state[i] != 0.0)
                return false;
    }

    return true;
}

bool settle (ChannelChain* chains, int numChannels, int numPoles)
{
    for (int c = 0; c < numChannels; ++c)
    {
        if (! (std::abs (chains[c].feedbackSample) < quietLevel))
            return false;

        for (int i = 0; i < numPoles; ++i)
            if (! (std::abs (chains[c].state[i]) < quietLevel))
                return false;
    }

    // What is left would ring on more than 120 dB below full scale: it ends
    // here, so that the next silent block costs nothing.
    for (int c = 0; c < numChannels; ++c)
    {
        chains[c].feedbackSample = 0.0f;
        std::fill (chains[c].state, chains[c].state + numPoles, 0.0);
    }

    return true;
}

void advanceAtRest (int numChannels, ChannelChain* chains, int numSamples, const BlockSettings& s, SweepSource& sweep)
{
    // runBlock runs nothing, not even the sweep, for these.
    if (numSamples <= 0 || (numChannels != 1 && numChannels != 2))
        return;

    std::array<float, 2> m {};

    for (int j = 0; j < numSamples; ++j)
        m = sweep.next (j);

    chains[0].lastCoefficient = coefficientFor (m[0], s);

    if (numChannels == 2)
        chains[1].lastCoefficient = coefficientFor (offsetPosition (m[1], s.stereoOffset), s);
}

bool hasFusedMultiplyAdd()
{
    return cpuHasFma;
}
} // namespace PhaserCore

#if defined (__GNUC__) && ! defined (__clang__)
 #pragma GCC pop_options
#endif
