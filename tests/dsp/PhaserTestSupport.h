/*
 * Helpers that build a processor prepared at 48 kHz with 512-sample blocks, set its parameters the
 * way a host does, feed it seeded noise and a play head the test controls, and run one block
 * through processBlock. Tests call makeProcessor, then set, then process, so parameter changes are
 * in place before the block that reads them.
 */
#pragma once

#include "SolvanePhaserAudioProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

namespace phasertest
{
// Sets a parameter as a host does, through its normalised value.
inline void set (SolvanePhaserAudioProcessor& p, const char* id, float plain)
{
    auto* param = p.getParameterTree().getParameter (id);
    jassert (param != nullptr);
    param->setValueNotifyingHost (param->convertTo0to1 (plain));
}

// A processor in the given layout, prepared at 48 kHz.
inline std::unique_ptr<SolvanePhaserAudioProcessor> makeProcessor (int numChannels = 2, double rate = 48000.0)
{
    auto p = std::make_unique<SolvanePhaserAudioProcessor>();

    // Any count other than 1 keeps the processor's default layout.
    if (numChannels == 1)
    {
        juce::AudioProcessor::BusesLayout mono;
        mono.inputBuses.add (juce::AudioChannelSet::mono());
        mono.outputBuses.add (juce::AudioChannelSet::mono());
        p->setBusesLayout (mono);
    }

    p->prepareToPlay (rate, 512);
    return p;
}

class FakePlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        // An empty Optional stands for a host that reports no position, tempo or transport state
        // at all.
        if (! hasPosition)
            return {};

        return info;
    }

    PositionInfo info;
    bool hasPosition = true;
};

// Deterministic noise in -0.5..0.5.
template <typename Sample>
juce::AudioBuffer<Sample> noise (int numChannels, int numSamples, juce::int64 seed)
{
    juce::AudioBuffer<Sample> buffer (numChannels, numSamples);
    // The same seed always gives the same buffer, so two processors, or a float and a double run,
    // can be fed identical input; nextDouble lies in 0..1, hence the shift by 0.5.
    juce::Random random (seed);

    for (int c = 0; c < numChannels; ++c)
        for (int j = 0; j < numSamples; ++j)
            buffer.setSample (c, j, (Sample) (random.nextDouble() - 0.5));

    return buffer;
}

template <typename Sample>
void process (SolvanePhaserAudioProcessor& p, juce::AudioBuffer<Sample>& buffer)
{
    juce::MidiBuffer midi;
    p.processBlock (buffer, midi);
}
} // namespace phasertest
