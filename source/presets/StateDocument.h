#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// The plug-in's state document: the parameter tree as XML, the same text in the
// host's project, in preset files and in the built-in presets.
namespace StateDocument
{
    // Parses a document. Gives nothing for text that is not XML and for text the
    // framework's parser would mishandle (see XmlTextGuard). Bytes that are not
    // UTF-8 are read as U+FFFD.
    std::unique_ptr<juce::XmlElement> parse (const juce::String& text);

    // True when the root tag names this plug-in's tree, in any letter case.
    bool isForTree (const juce::XmlElement& document, const juce::AudioProcessorValueTreeState& parameters);

    // The current parameter tree as a document. Parameter values a host has set
    // but nobody has yet reported to the tree are brought in first, so the
    // document never misses a recent change.
    std::unique_ptr<juce::XmlElement> fromCurrentTree (juce::AudioProcessorValueTreeState& parameters);

    // Replaces the parameter tree with the document's. Each parameter takes the
    // value of its PARAM child (clamped and snapped by the parameter), or its
    // default when there is none; unknown children stay in the tree unused.
    // The caller has checked the root tag.
    void replaceTree (juce::AudioProcessorValueTreeState& parameters, const juce::XmlElement& document);

    // Parses the text and, when it is a document of this tree, replaces the tree
    // with it. Anything else changes nothing.
    void applyText (juce::AudioProcessorValueTreeState& parameters, const juce::String& text);
}
