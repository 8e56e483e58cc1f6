/*
 * Maps an LFO speed value to one of 96 divisions, each a third of a unit wide, names each
 * division, and finds a division again from its name by trying all 96 in turn.
 */
#include "TempoDivision.h"

#include <numeric>

TempoDivision TempoDivision::fromSpeed (float speed) noexcept
{
    // Speed 1.144 gives y = 3.43, so index 4, which is four sixteenths.
    const float y = 3.0f * speed;
    return fromIndex ((int) y + 1);
}

TempoDivision TempoDivision::fromIndex (int newIndex) noexcept
{
    TempoDivision d;
    d.index = juce::jlimit (1, 96, newIndex);
    d.sixteenths = ((d.index - 1) % 32) + 1;
    d.band = d.index > 64 ? Band::dotted : (d.index > 32 ? Band::triplet : Band::straight);
    return d;
}

float TempoDivision::centreSpeed() const noexcept
{
    // Index 4 gives 3.5 / 3 = 1.167, inside the span 1 to 1.333 that selects it.
    return ((float) (index - 1) + 0.5f) / 3.0f;
}

juce::String TempoDivision::getText() const
{
    juce::String base;

    if (sixteenths == 16)
        base = "1 bar";
    else if (sixteenths == 32)
        base = "2 bars";
    else
    {
        // Twelve sixteenths share the divisor 4 with 32, which gives "3/4".
        const int g = std::gcd (sixteenths, 32);
        base = juce::String (sixteenths / g) + "/" + juce::String (16 / g);
    }

    switch (band)
    {
        case Band::triplet: return base + " Triplet";
        case Band::dotted:  return base + " Dotted";
        case Band::straight: break;
    }

    return base;
}

std::optional<TempoDivision> TempoDivision::fromText (const juce::String& text)
{
    const auto wanted = text.trim();

    for (int i = 1; i <= 96; ++i)
    {
        const auto division = fromIndex (i);

        if (division.getText().equalsIgnoreCase (wanted))
            return division;
    }

    return std::nullopt;
}
