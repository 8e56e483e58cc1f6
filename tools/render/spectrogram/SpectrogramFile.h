#pragma once

#include <juce_graphics/juce_graphics.h>

#include <string>

namespace solvane::render
{
// Whether a picture could be written to target: its folder exists or can be
// made, a file can be created in it, and target is not a folder. Returns the
// reason it cannot, or an empty string. Checked before a long render, so a
// mistyped path fails at once rather than after the work is done.
std::string checkPngTarget (const juce::File& target);

// Writes the image as PNG to a temporary file beside target and then renames
// it onto target, so target is either the whole new picture or left as it
// was. Returns the reason on failure, or an empty string.
std::string writePngAtomically (const juce::Image& image, const juce::File& target);
}
