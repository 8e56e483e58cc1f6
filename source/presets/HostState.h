#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// What the host keeps in its project: the state document with the editor size
// factor added as gui_size, wrapped the framework's way ("VC2!", length, the
// one-line UTF-8 text, a zero byte).
namespace HostState
{
    void write (juce::AudioProcessorValueTreeState& parameters, float guiSize, juce::MemoryBlock& destData);

    // Restores the tree and the size factor from a blob. A blob that is too
    // short, has the wrong magic or length, or holds no XML changes nothing;
    // a document of another plug-in still gives its size factor.
    void restore (juce::AudioProcessorValueTreeState& parameters, float& guiSize,
                  const void* data, int sizeInBytes);

    // The document inside a blob, or nothing when the wrapping or the text is bad.
    std::unique_ptr<juce::XmlElement> unwrap (const void* data, int sizeInBytes);

    // The size factor a document asks for: 1 when gui_size is missing or reads
    // as 0; the current factor when it is not finite or outside minGuiSize to
    // maxGuiSize, the span of the three sizes the menu offers. A larger factor,
    // times a host's own scale, makes an editor wider than any screen that
    // takes seconds to paint, freezing the host's window with every repaint.
    inline constexpr double minGuiSize = 0.5;
    inline constexpr double maxGuiSize = 1.0;
    float guiSizeFrom (const juce::XmlElement& document, float currentGuiSize);
}
