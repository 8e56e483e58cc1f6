#include "SpectrogramColours.h"

#include <array>
#include <cmath>

namespace solvane::render
{
juce::Colour spectrogramColour (float fraction)
{
    struct Stop
    {
        float at;
        juce::uint8 r, g, b;
    };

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

    const auto x = std::isfinite (fraction) ? juce::jlimit (0.0f, 1.0f, fraction) : 0.0f;
    size_t i = 1;

    while (i < stops.size() - 1 && x > stops[i].at)
        ++i;

    const auto& a = stops[i - 1];
    const auto& b = stops[i];
    const auto t = (x - a.at) / (b.at - a.at);
    const auto mix = [t] (juce::uint8 from, juce::uint8 to) { return (juce::uint8) std::lround (from + t * (to - from)); };
    return juce::Colour (mix (a.r, b.r), mix (a.g, b.g), mix (a.b, b.b));
}
}
