#include "ParameterRange.h"

#include <cmath>

namespace
{
    // Finest grid a value of a continuous range is kept on: a power of ten far
    // below anything audible or displayed, and above float noise for the range.
    double noiseQuantum (double start, double end)
    {
        return std::pow (10.0, std::floor (std::log10 ((end - start) * 1.0e-5)));
    }

    // Every range starts and ends on its grid, so snapping to whole multiples of
    // the grid is the same as snapping from the start, without the start's
    // rounding error (-30 + 300 x 0.1 is not quite 0).
    double snapToGrid (double start, double end, double step, double v)
    {
        const double grid = step > 0.0 ? step : noiseQuantum (start, end);
        // Adding 0 turns a -0 (a value just below 0 rounded) into 0, which the
        // state would otherwise save as "-0.0".
        return juce::jlimit (start, end, grid * std::round (v / grid) + 0.0);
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
