#pragma once

#include <juce_graphics/juce_graphics.h>

// The ends of the LFO speed knob's scale, which the panel picture leaves blank
// because they depend on the sync switch. Free-running, they are 0Hz and
// 31.75Hz; in sync, the sweep is split into its straight, triplet and dotted
// groups by two lines and two dotted arcs, with their names around the knob.
namespace SpeedScaleLabels
{
    void paint (juce::Graphics& g, float scale, bool sync);

    // One of the dotted arcs around the speed knob, from `fromAngle` to `toAngle`
    // radians clockwise from 12 o'clock, as straight segments 0.05 radians apart.
    juce::Path arcPath (juce::Point<float> centre, float radius, float fromAngle, float toAngle);
}
