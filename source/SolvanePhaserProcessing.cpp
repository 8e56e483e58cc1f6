// The audio path: both processBlock overrides and the per-block work they share.
//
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

#include "SolvanePhaserAudioProcessor.h"

#include <array>
#include <cmath>

// Every sum and product below is meant exactly as written: the compiler may
// not fuse them, even where the fused chains enable the instructions. The
// chains fuse theirs explicitly.
#if defined (__clang__)
 #pragma clang fp contract (off)
#else
 #pragma GCC push_options
 #pragma GCC optimize ("fp-contract=off")
#endif

namespace
{
using orbm::Legacy::LFO;

struct HostPosition
{
    double bpm = 120.0;
    juce::int64 timeInSamples = 0;
    bool playing = false;
};

HostPosition readHostPosition (juce::AudioPlayHead* playHead)
{
    HostPosition host;

    if (playHead == nullptr)
        return host;

    const auto position = playHead->getPosition();

    if (! position.hasValue())
        return host;

    host.bpm = position->getBpm().orFallback (120.0);

    // A host that reports no usable tempo would leave the oscillator's phase
    // not-a-number for good.
    if (! std::isfinite (host.bpm))
        host.bpm = 120.0;
    host.timeInSamples = position->getTimeInSamples().orFallback (0);
    host.playing = position->getIsPlaying();
    return host;
}

// The framework's float tolerance: a difference within one epsilon of the
// larger magnitude, or below the smallest normal float, is no change.
bool approximatelyEqual (float a, float b)
{
    if (! (std::isfinite (a) && std::isfinite (b)))
        return a == b;

    const float diff = std::abs (a - b);
    return diff <= std::numeric_limits<float>::min()
        || diff <= std::numeric_limits<float>::epsilon() * std::max (std::abs (a), std::abs (b));
}

// A linear ramp over the block from the previous block's value; no ramp at all
// when the value has not really changed.
juce::SmoothedValue<float> blockRamp (float previous, float next, int numSamples)
{
    juce::SmoothedValue<float> ramp;
    ramp.setCurrentAndTargetValue (previous);
    ramp.reset (numSamples);

    if (! approximatelyEqual (next, previous))
        ramp.setTargetValue (next);

    return ramp;
}

double gainFromDecibels (float dB)
{
    return std::pow (10.0, (double) (dB / 20.0f));
}

float mixFraction (float mixAmount)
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

// The oscillator's contribution to a sample: the value of its previous tick, scaled.
float oscillatorPosition (const LFO& lfo)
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

// A channel's all-pass states while a block runs, and its feedback sample.
struct ChannelChain
{
    double state[SolvanePhaserAudioProcessor::maxPoles];
    float feedbackSample;
    double lastCoefficient;
};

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
inline __attribute__ ((always_inline))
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

// The same loop built for processors with FMA (and so AVX), chosen at run time.
template <size_t numChannels, typename Sample>
__attribute__ ((target ("fma")))
void runBlockFused (ChannelChain* chains, Sample* const* io, int numSamples, const BlockSettings& s,
                    SweepSource& sweep, OutputLevels& levels)
{
    runBlock<true, numChannels> (chains, io, numSamples, s, sweep, levels);
}

bool processorHasFma()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports ("fma");
}

const bool cpuHasFma = processorHasFma();

template <size_t numChannels, typename Sample>
void runBlockOn (bool fused, ChannelChain* chains, Sample* const* io, int numSamples, const BlockSettings& s,
                 SweepSource& sweep, OutputLevels& levels)
{
    if (fused && cpuHasFma)
        runBlockFused<numChannels> (chains, io, numSamples, s, sweep, levels);
    else
        runBlockPlain<numChannels> (chains, io, numSamples, s, sweep, levels);
}
} // namespace

void SolvanePhaserAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    process (buffer);
}

void SolvanePhaserAudioProcessor::processBlock (juce::AudioBuffer<double>& buffer, juce::MidiBuffer&)
{
    process (buffer);
}

template <typename Sample>
void SolvanePhaserAudioProcessor::process (juce::AudioBuffer<Sample>& buffer)
{
    const juce::ScopedNoDenormals noDenormals;

    const auto host = readHostPosition (getPlayHead());
    bpm = host.bpm;

    // Every value the block uses is read once, with the host's modulation on top.
    const auto& mod = modulation;
    const float minFreq = mod.valueOf (*minFreqParam);
    const float maxFreq = mod.valueOf (*maxFreqParam);
    const float mixTarget = mod.valueOf (*mixAmountParam);

    lfo.amount = (double) mod.valueOf (*lfoAmountParam) / 100.0;
    lfo.shape.store (lfoShapeParam->getIndex() + 1, std::memory_order_relaxed);
    lfo.setRate (lfoSyncParam->get(), mod.valueOf (*lfoSpeedParam), bpm);

    const float lowHz = juce::jmin (minFreq, maxFreq);
    float highHz = juce::jmax (minFreq, maxFreq);

    if (highHz == lowHz)
        highHz = lowHz + 1.0f;

    const double nyquist = sampleRate * 0.5;
    const float lowN = (float) (lowHz / nyquist);

    const BlockSettings settings {
        (mod.valueOf (*feedbackParam) - 1.0f) / 100.0f,
        juce::jlimit (1, maxPoles, mod.valueOf (*polesParam)),
        (double) (mod.valueOf (*depthParam) / 100.0f),
        (mod.valueOf (*stereoWidthParam) - 1.0f) / 100.0f,
        lowN,
        (float) (highHz / nyquist) - lowN,
    };

    const bool manualOn = manualParam->get();
    const float gainTarget = mod.valueOf (*gainParam);
    const float phaseTarget = mod.valueOf (*phaseParam);

    const int numSamples = buffer.getNumSamples();
    const int numChannels = juce::jmin (2, getTotalNumInputChannels(), buffer.getNumChannels());

    auto gainRamp = blockRamp (lastGain, gainTarget, numSamples);
    auto phaseRamp = blockRamp (lastPhase, phaseTarget, numSamples);
    auto mixRamp = blockRamp (lastMix, mixTarget, numSamples);

    // A transport that starts playing from zero in this block restarts the oscillator there.
    const juce::int64 restartAt = host.playing && host.timeInSamples <= 0 && -host.timeInSamples < numSamples
                                      ? -host.timeInSamples
                                      : -1;

    lfo.saveState();
    auto secondChannelLfo = lfo.saved;
    const bool secondDrawsApart = numChannels == 2
                               && lfo.shape.load (std::memory_order_relaxed) == LFO::randomShape;

    SweepSource sweep (lfo, manualOn, phaseRamp, restartAt, secondDrawsApart ? &secondChannelLfo : nullptr);
    OutputLevels levels (gainRamp, mixRamp);

    ChannelChain chains[2];

    for (int c = 0; c < numChannels; ++c)
    {
        for (int i = 0; i < settings.numPoles; ++i)
            chains[c].state[i] = stages[(size_t) c][(size_t) i].state;

        chains[c].feedbackSample = feedbackSample[c];
        chains[c].lastCoefficient = stages[(size_t) c][0].coefficient;
    }

    auto* const* io = buffer.getArrayOfWritePointers();

    if (numChannels == 2)
        runBlockOn<2> (useFusedChains, chains, io, numSamples, settings, sweep, levels);
    else if (numChannels == 1)
        runBlockOn<1> (useFusedChains, chains, io, numSamples, settings, sweep, levels);

    for (int c = 0; c < numChannels; ++c)
    {
        auto& channelStages = stages[(size_t) c];

        for (int i = 0; i < settings.numPoles; ++i)
        {
            channelStages[(size_t) i].state = chains[c].state[i];

            if (numSamples > 0)
                channelStages[(size_t) i].coefficient = chains[c].lastCoefficient;
        }

        feedbackSample[c] = chains[c].feedbackSample;
    }

    // The oscillator leaves the block as the last channel left it.
    if (secondDrawsApart)
        lfo.restore (secondChannelLfo);

    // ...and one sample further than the block is long.
    lfo.tick();

    lastGain = gainTarget;
    lastPhase = phaseTarget;
    lastMix = mixTarget;
}

#if ! defined (__clang__)
 #pragma GCC pop_options
#endif
