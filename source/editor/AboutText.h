#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The About credits with their placeholders filled in: the version after the
// plug-in's name, and the VST trademark line only in the VST3 build.
namespace AboutText
{
    juce::String make (juce::AudioProcessor::WrapperType wrapperType);

    // The same for any source text; the compiled-in about.txt is the usual one.
    juce::String fillIn (const juce::String& source, juce::AudioProcessor::WrapperType wrapperType);
}
