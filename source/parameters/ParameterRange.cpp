#include "ParameterRange.h"

#include <cmath>

namespace
{
    // A continuous range keeps every value as given, except one that lies within
    // float noise of a round number (a power-of-ten grid far below anything
    // displayed): that is a round number that went through the normalised form,
    // and it gets its round value back.
    double removeNoise (double start, double end, double v)
    {
        const double span = end - start;
        const double grid = std::pow (10.0, std::floor (std::log10 (span * 1.0e-5)));
        const double round = grid * std::round (v / grid);
        // Noise: the normalised float's resolution across the span, plus the
        // value's own float rounding.
        const double noise = span * 6.0e-8 + std::abs (v) * 1.2e-7;
        return std::abs (v - round) <= noise ? round : v;
    }

    // Every stepped range starts and ends on its grid, so snapping to whole
    // multiples of the step is the same as snapping from the start, without the
    // start's rounding error (-30 + 300 x 0.1 is not quite 0).
    double snapToGrid (double start, double end, double step, double v)
    {
        const double snapped = step > 0.0 ? step * std::round (v / step) : removeNoise (start, end, v);
        // Adding 0 turns a -0 (a value just below 0 rounded) into 0, which the
        // state would otherwise save as "-0.0".
        return juce::jlimit (start, end, snapped + 0.0);
    }
}

juce::NormalisableRange<float> makeLinearRange (float start, float end, double step)
{
    const double interval = step;

    juce::NormalisableRange<float> range (
        start, end,
        [interval] (float s, float e, float proportion)
        {
            const double v = (double) s + ((double) e - (double) s) * (double) proportion;
            return (float) snapToGrid (s, e, interval, v);
        },
        [] (float s, float e, float value)
        {
            return (float) (((double) value - (double) s) / ((double) e - (double) s));
        },
        [interval] (float s, float e, float value)
        {
            return (float) snapToGrid (s, e, interval, value);
        });

    range.interval = (float) step;
    return range;
}
