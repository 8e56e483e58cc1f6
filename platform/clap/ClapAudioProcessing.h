#pragma once

#include "ClapAbi.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace solvane::clap
{
// Hands the host's audio buffers of one block to the processor's float or
// double processBlock. The processor works in place on the output buffers:
// the input is copied over first unless the host already processes in place.
// Nothing here allocates: the framework buffers only refer to the host's data.
class ClapAudioProcessing
{
public:
    // Main thread, when the plug-in is activated.
    void prepare (int numChannels, int maxFramesPerBlock);

    // Audio thread. False when the host's buffers do not match the ports.
    bool process (juce::AudioProcessor& processor, const clap_process& block, juce::MidiBuffer& midi);

private:
    template <typename Sample>
    void run (juce::AudioProcessor& processor, juce::AudioBuffer<Sample>& buffer, Sample* const* output,
              const clap_audio_buffer* input, uint32_t frames, juce::MidiBuffer& midi);

    int channels = 2;
    uint32_t maxFrames = 1;
    juce::AudioBuffer<float> floatBuffer;
    juce::AudioBuffer<double> doubleBuffer;
};
}
