// The audio path: both processBlock overrides. Each block reads the host's
// position and every parameter once, then hands the block to the processing
// core with the chains' states, and keeps what the next block starts from.

#include "SolvanePhaserAudioProcessor.h"

#include <algorithm>
#include <cmath>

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

// Exactly zero: a NaN is no silence (the chains would turn it into one, but
// only by running).
template <typename Sample>
bool isSilence (const juce::AudioBuffer<Sample>& buffer, int numChannels, int numSamples)
{
    for (int c = 0; c < numChannels; ++c)
    {
        const auto* samples = buffer.getReadPointer (c);

        for (int j = 0; j < numSamples; ++j)
            if (samples[j] != Sample (0))
                return false;
    }

    return true;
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

PhaserCore::BlockSettings SolvanePhaserAudioProcessor::readBlockSettings() const
{
    const auto& mod = modulation;
    const float minFreq = mod.valueOf (*minFreqParam);
    const float maxFreq = mod.valueOf (*maxFreqParam);

    const float lowHz = juce::jmin (minFreq, maxFreq);
    float highHz = juce::jmax (minFreq, maxFreq);

    if (highHz == lowHz)
        highHz = lowHz + 1.0f;

    const double nyquist = sampleRate * 0.5;
    const float lowN = (float) (lowHz / nyquist);

    return {
        (mod.valueOf (*feedbackParam) - 1.0f) / 100.0f,
        juce::jlimit (1, maxPoles, mod.valueOf (*polesParam)),
        (double) (mod.valueOf (*depthParam) / 100.0f),
        (mod.valueOf (*stereoWidthParam) - 1.0f) / 100.0f,
        lowN,
        (float) (highHz / nyquist) - lowN,
    };
}

void SolvanePhaserAudioProcessor::loadChains (PhaserCore::ChannelChain* chains, int numChannels, int numPoles) const
{
    for (int c = 0; c < numChannels; ++c)
    {
        for (int i = 0; i < numPoles; ++i)
            chains[c].state[i] = stages[(size_t) c][(size_t) i].state;

        chains[c].feedbackSample = feedbackSample[c];
        chains[c].lastCoefficient = stages[(size_t) c][0].coefficient;
    }
}

void SolvanePhaserAudioProcessor::storeChains (const PhaserCore::ChannelChain* chains, int numChannels, int numPoles,
                                               bool anySamples)
{
    for (int c = 0; c < numChannels; ++c)
    {
        auto& channelStages = stages[(size_t) c];

        for (int i = 0; i < numPoles; ++i)
        {
            channelStages[(size_t) i].state = chains[c].state[i];

            if (anySamples)
                channelStages[(size_t) i].coefficient = chains[c].lastCoefficient;
        }

        feedbackSample[c] = chains[c].feedbackSample;
    }
}

template <typename Sample>
void SolvanePhaserAudioProcessor::process (juce::AudioBuffer<Sample>& buffer)
{
    const juce::ScopedNoDenormals noDenormals;

    const auto host = readHostPosition (getPlayHead());

    // Every value the block uses is read once, with the host's modulation on top.
    const auto& mod = modulation;
    const float mixTarget = mod.valueOf (*mixAmountParam);

    lfo.amount = (double) mod.valueOf (*lfoAmountParam) / 100.0;
    lfo.shape.store (lfoShapeParam->getIndex() + 1, std::memory_order_relaxed);
    lfo.setRate (lfoSyncParam->get(), mod.valueOf (*lfoSpeedParam), host.bpm);

    const auto settings = readBlockSettings();
    const bool manualOn = manualParam->get();
    const float gainTarget = mod.valueOf (*gainParam);
    const float phaseTarget = mod.valueOf (*phaseParam);

    const int numSamples = buffer.getNumSamples();
    const int numChannels = juce::jmin (2, getTotalNumInputChannels(), buffer.getNumChannels());

    auto gainRamp = PhaserCore::blockRamp (lastGain, gainTarget, numSamples);
    auto phaseRamp = PhaserCore::blockRamp (lastPhase, phaseTarget, numSamples);
    auto mixRamp = PhaserCore::blockRamp (lastMix, mixTarget, numSamples);

    // A transport that starts playing from zero in this block restarts the oscillator there.
    const juce::int64 restartAt = host.playing && host.timeInSamples <= 0 && -host.timeInSamples < numSamples
                                      ? -host.timeInSamples
                                      : -1;

    lfo.saveState();
    auto secondChannelLfo = lfo.saved;
    const bool secondDrawsApart = numChannels == 2
                               && lfo.shape.load (std::memory_order_relaxed) == LFO::randomShape;

    PhaserCore::SweepSource sweep (lfo, manualOn, phaseRamp, restartAt, secondDrawsApart ? &secondChannelLfo : nullptr);
    PhaserCore::OutputLevels levels (gainRamp, mixRamp);

    const bool inputSilent = isSilence (buffer, numChannels, numSamples);

    PhaserCore::ChannelChain chains[2];
    loadChains (chains, numChannels, settings.numPoles);

    // Silence into chains at rest comes out as silence, to the last bit: only
    // the sweep has to move on.
    if (restShortcut && inputSilent && PhaserCore::atRest (chains, numChannels, settings.numPoles))
    {
        PhaserCore::advanceAtRest (numChannels, chains, numSamples, settings, sweep);

        for (int c = 0; c < numChannels; ++c)
            std::fill_n (buffer.getWritePointer (c), numSamples, Sample (0));
    }
    else
    {
        PhaserCore::runBlock (useFusedChains, numChannels, chains, buffer.getArrayOfWritePointers(), numSamples,
                              settings, sweep, levels);
    }

    atRest = inputSilent && PhaserCore::settle (chains, numChannels, settings.numPoles);
    storeChains (chains, numChannels, settings.numPoles, numSamples > 0);
    updateBlockTail (settings);

    // The oscillator leaves the block as the last channel left it.
    if (secondDrawsApart)
        lfo.restore (secondChannelLfo);

    // ...and one sample further than the block is long.
    lfo.tick();

    lastGain = gainTarget;
    lastPhase = phaseTarget;
    lastMix = mixTarget;
}
