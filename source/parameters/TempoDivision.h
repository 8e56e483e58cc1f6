#pragma once

#include <juce_core/juce_core.h>

// One of the 96 tempo divisions that "lfo_speed" selects while the LFO is synced:
// 32 straight divisions of n sixteenth notes, then the same 32 as triplets, then dotted.
struct TempoDivision
{
    enum class Band { straight, triplet, dotted };

    int index = 1;        // 1 to 96
    int sixteenths = 1;   // n, 1 to 32
    Band band = Band::straight;

    // The division a speed value selects (k = integer part of 3 x speed, plus 1).
    static TempoDivision fromSpeed (float speed) noexcept;
    static TempoDivision fromIndex (int index) noexcept;

    // The speed value that sits in the middle of this division's band, so that it
    // still selects this division after a trip through the normalised range.
    float centreSpeed() const noexcept;

    // "1/4", "1 bar Triplet", "2 bars Dotted", ...
    juce::String getText() const;

    // Inverse of getText, case-insensitive and tolerant of surrounding spaces;
    // an empty optional when the text names no division.
    static std::optional<TempoDivision> fromText (const juce::String& text);
};
