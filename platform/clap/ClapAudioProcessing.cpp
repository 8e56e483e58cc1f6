#include "ClapAudioProcessing.h"

#include <algorithm>

namespace solvane::clap
{
namespace
{
    template <typename Source, typename Target>
    void copyChannel (const Source* source, Target* target, uint32_t frames) noexcept
    {
        if constexpr (std::is_same_v<Source, Target>)
        {
            if (source == target)
                return;
        }

        std::copy (source, source + frames, target);
    }

    template <typename Target>
    void copyInputChannel (const clap_audio_buffer* input, int channel, uint32_t offset, Target* target, uint32_t frames) noexcept
    {
        if (input != nullptr && (uint32_t) channel < input->channel_count)
        {
            // A channel the host flags as constant holds one value throughout (read at
            // this piece, which in place is not yet overwritten).
            const bool constant = channel < 64 && (input->constant_mask & (uint64_t (1) << channel)) != 0;

            if (input->data32 != nullptr && input->data32[channel] != nullptr)
                return constant ? std::fill (target, target + frames, (Target) input->data32[channel][offset])
                                : copyChannel (input->data32[channel] + offset, target, frames);

            if (input->data64 != nullptr && input->data64[channel] != nullptr)
                return constant ? std::fill (target, target + frames, (Target) input->data64[channel][offset])
                                : copyChannel (input->data64[channel] + offset, target, frames);
        }

        std::fill (target, target + frames, Target (0));
    }

    // Bit c set when channel c is silent: every sample exactly zero. The host
    // may skip reading it, or pass it on as silence. Only silence is flagged,
    // although any constant would do, because some hosts and checkers take the
    // flag to cover their whole buffer rather than this block's frames: zero
    // is what lies past the block whenever a track has been silent for a while.
    template <typename Sample>
    uint64_t silentChannels (Sample* const* data, int channels, uint32_t frames) noexcept
    {
        uint64_t mask = 0;

        for (int ch = 0; ch < channels && ch < 64; ++ch)
        {
            const Sample* samples = data[ch];

            if (std::all_of (samples, samples + frames, [] (Sample s) { return s == Sample (0); }))
                mask |= uint64_t (1) << ch;
        }

        return mask;
    }

    template <typename Sample>
    bool hasChannels (Sample* const* data, int channels) noexcept
    {
        if (data == nullptr)
            return false;

        for (int ch = 0; ch < channels; ++ch)
            if (data[ch] == nullptr)
                return false;

        return true;
    }
}

void ClapAudioProcessing::prepare (int numChannels, int maxFramesPerBlock)
{
    channels = numChannels;
    maxFrames = (uint32_t) std::max (1, maxFramesPerBlock);
}

bool ClapAudioProcessing::process (juce::AudioProcessor& processor, const clap_process& block, juce::MidiBuffer& midi)
{
    if (block.frames_count == 0)
        return true;

    if (block.audio_outputs == nullptr || block.audio_outputs_count < 1)
        return false;

    const auto& output = block.audio_outputs[0];

    if (output.channel_count != (uint32_t) channels)
        return false;

    const auto* input = block.audio_inputs_count > 0 ? block.audio_inputs : nullptr;

    if (output.data32 != nullptr)
    {
        if (! hasChannels (output.data32, channels))
            return false;

        run (processor, floatBuffer, output.data32, input, block.frames_count, midi);
        block.audio_outputs[0].constant_mask = silentChannels (output.data32, channels, block.frames_count);
        return true;
    }

    if (! hasChannels (output.data64, channels))
        return false;

    run (processor, doubleBuffer, output.data64, input, block.frames_count, midi);
    block.audio_outputs[0].constant_mask = silentChannels (output.data64, channels, block.frames_count);
    return true;
}

template <typename Sample>
void ClapAudioProcessing::run (juce::AudioProcessor& processor, juce::AudioBuffer<Sample>& buffer, Sample* const* output,
                               const clap_audio_buffer* input, uint32_t frames, juce::MidiBuffer& midi)
{
    // A host block longer than the activation's maximum is processed in pieces,
    // so the processor never sees more than it was prepared for.
    for (uint32_t offset = 0; offset < frames;)
    {
        const auto count = std::min (maxFrames, frames - offset);

        for (int ch = 0; ch < channels; ++ch)
            copyInputChannel (input, ch, offset, output[ch] + offset, count);

        buffer.setDataToReferTo (output, channels, (int) offset, (int) count);
        midi.clear();
        processor.processBlock (buffer, midi);
        offset += count;
    }
}
}
