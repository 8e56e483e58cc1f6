#pragma once

#include <juce_core/juce_core.h>

// ".uidefault" in the plug-in's data folder: the editor size factor new
// processors start with, as plain text ("0.5", "0.666", "1").
namespace orbm::Legacy::DefaultSizeFile
{
    juce::File location();

    // The factor as the file holds it: six significant digits, no line end.
    juce::String textFor (float factor);

    // Writes through a temporary file that then replaces the old one, so a
    // failed write leaves the old file (or none). Returns false on failure.
    bool write (float factor);
}
