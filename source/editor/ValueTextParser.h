#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

// Reads a value typed for a parameter, accepting what the parameter's own text
// entry understands: a number with or without the unit the parameter shows
// ("80%", "-6 dB", "303hz", "12"), or one of the words it shows ("Triangle",
// "1/8 Dotted", "On"), in any case. Numbers may also be written as people
// write them and as the panel prints them: with a decimal comma ("3,5"), the
// typographic minus ("\u22126 dB"), an exponent ("1e3"), or in kilohertz for a
// frequency ("12k", "1.5 kHz"). A count such as the poles is rounded to the
// nearest whole number. Unlike the parameter's own conversion, which reads
// any text (as 0 if need be), text that is none of these gives nothing.
namespace ValueTextParser
{
    // The parameter's normalised value for the text, or nothing.
    std::optional<float> parse (const juce::RangedAudioParameter& parameter, const juce::String& text);
}
