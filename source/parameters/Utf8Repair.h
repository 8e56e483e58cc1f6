#pragma once

#include <juce_core/juce_core.h>

// Text from outside (a host's value text, a host blob, a preset file) may hold
// bytes that are not UTF-8. The framework's text functions step over a
// multi-byte character by its first byte alone, so a first byte without its
// continuation bytes (text that is not UTF-8, or that was cut off) makes them
// step past the end of the text. Such bytes become U+FFFD here, before any of
// them reads the text.
namespace Utf8Repair
{
    juce::String withBrokenUtf8Replaced (const juce::String& text);
}
