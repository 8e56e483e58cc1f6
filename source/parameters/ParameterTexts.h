#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// The value texts of the fourteen parameters and their inverses. Every
// text-to-value function undoes its value text: any text the plug-in shows
// (or the same number typed without its unit) reads back to a value that shows
// that same text again, which is what hosts check after a text entry.
namespace ParameterTexts
{
    juce::String hertzWhole (float value);             // "303 Hz"
    juce::String poles (int value);                    // "14 poles"
    juce::String offsetPercent (float value);          // "23.0%" (stored one above the percentage)
    juce::String onOff (bool value);                   // "On" / "Off"
    juce::String lfoSpeed (float value, bool synced);  // "1.00 Hz" or a tempo division
    juce::String signedPercentWhole (float value);     // "+50%", "-30%", "0%"
    juce::String percentWhole (float value);           // "50%"
    juce::String centredPhase (float value);           // "0.00"
    juce::String wetDry (float value);                 // "100W/0D"
    juce::String signedDecibels (float value);         // "+6.0 dB", "0.0 dB"

    // Text a host hands over as UTF-8, for the text-to-value functions: bytes
    // that are not UTF-8 become U+FFFD, as the framework's text functions step
    // over a character by its first byte alone and would read past the end.
    juce::String fromHostText (const char* utf8);

    float hertzWholeValue (const juce::String& text);
    int polesValue (const juce::String& text);
    float offsetPercentValue (const juce::String& text);
    float lfoSpeedValue (const juce::String& text, bool synced);
    float signedPercentWholeValue (const juce::String& text);
    float percentWholeValue (const juce::String& text);
    float centredPhaseValue (const juce::String& text);
    float wetDryValue (const juce::String& text);
    float signedDecibelsValue (const juce::String& text);
}
