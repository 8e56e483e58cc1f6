#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

// Offsets a host adds to parameters for as long as it modulates them: in each
// parameter's own units, on top of the value the parameter holds. The audio
// path reads base + offset; the parameter itself (what the host reads back,
// what the editor shows, what a state saves) keeps the base.
//
// The host sets offsets on the audio thread at block boundaries (or in a flush
// while inactive); each is one relaxed atomic, so neither side allocates or
// locks. Every offset is zero until a host sends one, and the value read then
// is the base exactly, so a plug-in nobody modulates sounds as it always did.
class ParameterModulation
{
public:
    static constexpr int maxParameters = 16;

    // Continuous parameters and the whole-number one are modulatable; switches
    // and choices are not.
    static bool isModulatable (const juce::AudioProcessorParameter& parameter) noexcept;

    // Ignored for a parameter that is not modulatable or an amount that is not finite.
    void setOffset (const juce::AudioProcessorParameter& parameter, double amount) noexcept;

    float offsetOf (const juce::AudioProcessorParameter& parameter) const noexcept;

    void clear() noexcept;

    // The value the audio path uses: base + offset, kept within the range; a
    // whole-number parameter is rounded to the nearest whole number.
    float valueOf (const juce::AudioParameterFloat& parameter) const noexcept;
    int valueOf (const juce::AudioParameterInt& parameter) const noexcept;

private:
    std::array<std::atomic<float>, maxParameters> offsets {};
};
