// The audio path: both processBlock overrides and the per-block work they share.
//
// A block is cut into chunks. For each chunk the sweep (oscillator or manual
// phase), the all-pass coefficients and the gain and mix values are worked out
// first; then both channels run through their all-pass chains side by side,
// sample by sample. The chains carry the feedback loop, so they are the one
// strictly serial part; keeping everything else out of that loop and letting
// the two channels share it is what makes this fast. The arithmetic of every
// value, in float or double, is the same as doing it all per sample, one
// channel after the other.

#include "SolvanePhaserAudioProcessor.h"

#include <cmath>

namespace
{
constexpr int chunkSize = 128;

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

// The sweep range as fractions of the Nyquist frequency.
struct SweepRange
{
    float low;
    float width;
};

// Position -1..1 to all-pass coefficient, linear in frequency, no warping.
void sweepToCoefficients (const float* sweep, int count, SweepRange range, double* coefficients)
{
    for (int k = 0; k < count; ++k)
    {
        const float p = (sweep[k] + 1.0f) * 0.5f * range.width + range.low;
        coefficients[k] = (1.0 - (double) p) / ((double) p + 1.0);
    }
}

// The second channel sweeps ahead by the stereo offset, reflected back at the top.
void offsetSweep (float* sweep, int count, float offset)
{
    for (int k = 0; k < count; ++k)
    {
        const float m = sweep[k] + offset;
        sweep[k] = m > 1.0f ? 2.0f - m : m;
    }
}

// One chunk of the oscillator: its sweep position for each sample (the value
// of the previous tick, scaled by the amount), then the tick.
void runOscillator (orbm::Legacy::LFO& lfo, int count, int restartAt, float* sweep)
{
    for (int k = 0; k < count; ++k)
    {
        if (k == restartAt)
            lfo.resetPhase();

        sweep[k] = (float) juce::jlimit (-1.0, 1.0, lfo.current * lfo.amount);
        lfo.tick();
    }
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

// A channel's all-pass states while a block runs, and its feedback sample.
struct ChannelChain
{
    double state[SolvanePhaserAudioProcessor::maxPoles];
    float feedbackSample;
    double lastCoefficient;
};

struct ChunkControls
{
    const double* coefficients[2];
    const double* gains;
    const float* mixes;
};

// The serial part: per sample, every channel's input plus feedback through
// stages n-1 down to 0, then depth, gain and mix.
template <size_t numChannels, typename Sample>
void runChains (ChannelChain* chains, Sample* const* io, int start, int count, int numPoles,
                float feedback, double depth, const ChunkControls& controls)
{
    for (int k = 0; k < count; ++k)
    {
        const int j = start + k;
        Sample x[numChannels];
        double a[numChannels];
        double y[numChannels];

        for (size_t c = 0; c < numChannels; ++c)
        {
            x[c] = io[c][j];
            a[c] = controls.coefficients[c][k];
            y[c] = (double) feedbackInput (chains[c].feedbackSample, feedback, x[c]);
        }

        for (int i = numPoles - 1; i >= 0; --i)
        {
            for (size_t c = 0; c < numChannels; ++c)
            {
                double& s = chains[c].state[i];
                const double out = -a[c] * y[c] + s;
                s = a[c] * out + y[c];
                y[c] = out;
            }
        }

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

            chains[c].feedbackSample = (float) y[c];

            const double wet = y[c] * depth + (double) x[c];
            io[c][j] = (Sample) mixedOutput (x[c], wet, controls.gains[k], controls.mixes[k]);
        }
    }

    if (count > 0)
        for (size_t c = 0; c < numChannels; ++c)
            chains[c].lastCoefficient = controls.coefficients[c][count - 1];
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
    using orbm::Legacy::LFO;

    const juce::ScopedNoDenormals noDenormals;

    const auto host = readHostPosition (getPlayHead());
    bpm = host.bpm;

    lfo.amount = (double) lfoAmountParam->get() / 100.0;
    lfo.shape.store (lfoShapeParam->getIndex() + 1, std::memory_order_relaxed);
    lfo.setRate (lfoSyncParam->get(), lfoSpeedParam->get(), bpm);

    const float feedback = (feedbackParam->get() - 1.0f) / 100.0f;
    const int numPoles = juce::jlimit (1, maxPoles, polesParam->get());
    const float gainTarget = gainParam->get();
    const float lowHz = juce::jmin (minFreqParam->get(), maxFreqParam->get());
    float highHz = juce::jmax (minFreqParam->get(), maxFreqParam->get());
    const double depth = (double) (depthParam->get() / 100.0f);
    const bool manualOn = manualParam->get();
    const float phaseTarget = phaseParam->get();
    const float stereoOffset = (stereoWidthParam->get() - 1.0f) / 100.0f;
    const float mixTarget = mixAmountParam->get();

    if (highHz == lowHz)
        highHz = lowHz + 1.0f;

    const double nyquist = sampleRate * 0.5;
    const float lowN = (float) (lowHz / nyquist);
    const SweepRange range { lowN, (float) (highHz / nyquist) - lowN };

    const int numSamples = buffer.getNumSamples();
    const int numChannels = juce::jmin (2, getTotalNumInputChannels(), buffer.getNumChannels());

    auto gainRamp = blockRamp (lastGain, gainTarget, numSamples);
    auto phaseRamp = blockRamp (lastPhase, phaseTarget, numSamples);
    auto mixRamp = blockRamp (lastMix, mixTarget, numSamples);
    const double steadyGain = gainFromDecibels (gainRamp.getTargetValue());

    // A transport that starts playing from zero in this block restarts the oscillator there.
    const juce::int64 restartAt = host.playing && host.timeInSamples <= 0 && -host.timeInSamples < numSamples
                                      ? -host.timeInSamples
                                      : -1;

    // Every channel replays the block-start oscillator. Its trajectory is the
    // same for both channels, except the random shape's draws: then the second
    // channel runs its own copy and draws its own targets.
    lfo.saveState();
    const bool ownSecondSweep = numChannels == 2 && lfo.shape.load (std::memory_order_relaxed) == LFO::randomShape;
    auto secondChannelLfo = lfo.saved;

    ChannelChain chains[2];

    for (int c = 0; c < numChannels; ++c)
    {
        for (int i = 0; i < numPoles; ++i)
            chains[c].state[i] = stages[(size_t) c][(size_t) i].state;

        chains[c].feedbackSample = feedbackSample[c];
        chains[c].lastCoefficient = 0.0;
    }

    auto* const* io = buffer.getArrayOfWritePointers();

    for (int start = 0; numChannels > 0 && start < numSamples; start += chunkSize)
    {
        const int count = juce::jmin (chunkSize, numSamples - start);
        const int restartInChunk = restartAt >= start && restartAt < start + count ? (int) (restartAt - start) : -1;

        float sweep[2][chunkSize];
        runOscillator (lfo, count, restartInChunk, sweep[0]);

        if (ownSecondSweep)
        {
            const auto firstChannelLfo = lfo.snapshot();
            lfo.restore (secondChannelLfo);
            runOscillator (lfo, count, restartInChunk, sweep[1]);
            secondChannelLfo = lfo.snapshot();
            lfo.restore (firstChannelLfo);
        }
        else
        {
            std::copy (sweep[0], sweep[0] + count, sweep[1]);
        }

        if (manualOn)
        {
            for (int k = 0; k < count; ++k)
                sweep[0][k] = sweep[1][k] = phaseRamp.getNextValue() - 2.0f;
        }

        offsetSweep (sweep[1], count, stereoOffset);

        double coefficients[2][chunkSize];
        double gains[chunkSize];
        float mixes[chunkSize];

        for (int c = 0; c < numChannels; ++c)
            sweepToCoefficients (sweep[c], count, range, coefficients[c]);

        if (gainRamp.isSmoothing())
            for (int k = 0; k < count; ++k)
                gains[k] = gainFromDecibels (gainRamp.getNextValue());
        else
            std::fill (gains, gains + count, steadyGain);

        for (int k = 0; k < count; ++k)
            mixes[k] = (mixRamp.getNextValue() - 1.0f) / 100.0f;

        const ChunkControls controls { { coefficients[0], coefficients[1] }, gains, mixes };

        if (numChannels == 2)
            runChains<2> (chains, io, start, count, numPoles, feedback, depth, controls);
        else
            runChains<1> (chains, io, start, count, numPoles, feedback, depth, controls);
    }

    for (int c = 0; c < numChannels; ++c)
    {
        auto& channelStages = stages[(size_t) c];

        for (int i = 0; i < numPoles; ++i)
        {
            channelStages[(size_t) i].state = chains[c].state[i];

            if (numSamples > 0)
                channelStages[(size_t) i].coefficient = chains[c].lastCoefficient;
        }

        feedbackSample[c] = chains[c].feedbackSample;
    }

    if (ownSecondSweep)
        lfo.restore (secondChannelLfo);

    // The oscillator ends the block one sample further than the block is long.
    lfo.tick();

    lastGain = gainTarget;
    lastPhase = phaseTarget;
    lastMix = mixAmountParam->get();
}
