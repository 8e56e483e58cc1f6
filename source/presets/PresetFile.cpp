#include "PresetFile.h"

namespace PresetFile
{
// The framework's default text format is the preset file's: declaration with
// encoding "UTF-8", "\r\n", two-space indentation, wrapping after 60 columns.
juce::String toText (const juce::XmlElement& document)
{
    return document.toString();
}

bool write (const juce::XmlElement& document, const juce::File& file)
{
    return document.writeTo (file);
}
}
