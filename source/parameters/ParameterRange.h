#pragma once

#include <juce_core/juce_core.h>

// A linear range whose conversions are computed in double and cleaned of
// rounding noise, so that a value sent through the normalised 0..1 form (by a
// host, an attachment or a state load) comes back as the same float: 303 stays
// 303 rather than 302.99997, and the texts shown for it do not flicker.
// The step is given in double so that a grid such as 0.1 is exact enough to
// land on the decimal values it names.
juce::NormalisableRange<float> makeLinearRange (float start, float end, double step);
