#pragma once

#include <juce_graphics/juce_graphics.h>

namespace orbm
{
    // Blurs an image in place with a stack blur: rows first, then columns, on
    // every channel of ARGB, RGB and single-channel images alike. The radius is
    // held to 2..254 (the multiplier table ends at 254, and radius 1 is too weak
    // to be worth a pass). Edge pixels are repeated outwards.
    void stackBlur (juce::Image& image, int radius);
}
