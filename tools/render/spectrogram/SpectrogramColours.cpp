/*
 * Turns a level fraction, or a signed change fraction, into a colour by blending linearly between
 * fixed colour stops. Both public functions clamp their input to the range of their stops and
 * treat a non-finite value as 0.
 */
#include "SpectrogramColours.h"

#include <array>
#include <cmath>

namespace solvane::render
{
namespace
{
    struct Stop
    {
        float at;
        juce::uint8 r, g, b;
    };

    // Starts at stop 1 and moves up while at lies above the stop, never past the last one, then
    // blends the stop below with that one. For example, 0.5 on the level scale passes 0.15, 0.3
    // and 0.45 and stops at 0.6, so it blends 0.45 and 0.6 with t = 0.05 / 0.15 = 1/3. t is
    // clamped, so a value outside the stops gets the colour of the end stop.
    template <size_t n>
    juce::Colour colourAlong (const std::array<Stop, n>& stops, float at)
    {
        size_t i = 1;

        while (i < n - 1 && at > stops[i].at)
            ++i;

        const auto& a = stops[i - 1];
        const auto& b = stops[i];
        const auto t = juce::jlimit (0.0f, 1.0f, (at - a.at) / (b.at - a.at));
        const auto mix = [t] (juce::uint8 from, juce::uint8 to) { return (juce::uint8) std::lround (from + t * (to - from)); };
        return juce::Colour (mix (a.r, b.r), mix (a.g, b.g), mix (a.b, b.b));
    }
}

juce::Colour spectrogramColour (float fraction)
{
    static constexpr std::array<Stop, 8> stops { {
        { 0.0f,     0,   0,   4 },
        { 0.15f,   40,  11,  84 },
        { 0.3f,   101,  21, 110 },
        { 0.45f,  159,  42,  99 },
        { 0.6f,   212,  72,  66 },
        { 0.75f,  245, 125,  21 },
        { 0.9f,   250, 193,  39 },
        { 1.0f,   252, 255, 164 },
    } };

    return colourAlong (stops, std::isfinite (fraction) ? juce::jlimit (0.0f, 1.0f, fraction) : 0.0f);
}

juce::Colour changeColour (float signedFraction)
{
    static constexpr std::array<Stop, 7> stops { {
        { -1.0f,  200, 235, 255 },
        { -0.6f,   70, 160, 255 },
        { -0.25f,  30,  70, 150 },
        {  0.0f,   22,  22,  26 },
        {  0.25f, 130,  55,  20 },
        {  0.6f,  235, 130,  30 },
        {  1.0f,  255, 230, 150 },
    } };

    return colourAlong (stops, std::isfinite (signedFraction) ? juce::jlimit (-1.0f, 1.0f, signedFraction) : 0.0f);
}
}
