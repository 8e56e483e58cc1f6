#pragma once

#include <juce_graphics/juce_graphics.h>

namespace solvane::render
{
// The colour of a level, from 0 (the floor of the scale) to 1 (its top):
// near black through violet, red and orange to pale yellow. Brightness rises
// steadily along the scale, so a notch reads as a darker band whatever the
// colour around it, and the picture stays legible in grey.
juce::Colour spectrogramColour (float fraction);

// The colour of a change in level, from -1 (the deepest cut on the scale)
// through 0 (no change, near black) to +1 (the largest boost): cuts in blue,
// boosts in orange, brighter the larger they are, so notches stand out as
// bright blue bands.
juce::Colour changeColour (float signedFraction);
}
