#pragma once

#include "SolvanePhaserAudioProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <map>

namespace StateTestSupport
{
    // The value a parameter holds, in its own units.
    float valueOf (SolvanePhaserAudioProcessor& processor, const char* id);

    // All fourteen values, by id.
    std::map<juce::String, float> allValues (SolvanePhaserAudioProcessor& processor);

    // Sets a value the way a host does through the framework's wrappers.
    void setAsHost (SolvanePhaserAudioProcessor& processor, const char* id, float value);

    // Wraps text like a host blob: magic, length field, the bytes and a zero.
    // A length field other than the text's size can be given.
    juce::MemoryBlock wrapAsBlob (const juce::String& text);
    juce::MemoryBlock wrapAsBlob (const juce::String& text, juce::int32 lengthField);

    juce::MemoryBlock saveState (SolvanePhaserAudioProcessor& processor);
    void loadState (SolvanePhaserAudioProcessor& processor, const juce::MemoryBlock& blob);

    // The text inside a blob written by getStateInformation.
    juce::String documentTextOf (const juce::MemoryBlock& blob);

    // A document with the given PARAM children, e.g. { { "depth", "7" } }.
    juce::String documentWith (std::initializer_list<std::pair<const char*, const char*>> params,
                               const juce::String& rootTag = "solvanePhaser",
                               const juce::String& rootAttributes = {});
}
