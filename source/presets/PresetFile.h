#pragma once

#include <juce_core/juce_core.h>

// The text form of a preset file: the XML declaration, then the document on
// several lines with "\r\n" line ends, two-space indentation and attributes
// wrapped after 60 columns. Nothing is added to the document (no gui_size).
namespace PresetFile
{
    juce::String toText (const juce::XmlElement& document);

    // Writes the file through a temporary beside it that then replaces it.
    // Returns false when the file could not be written.
    bool write (const juce::XmlElement& document, const juce::File& file);
}
