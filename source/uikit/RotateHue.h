#pragma once

#include <juce_graphics/juce_graphics.h>

namespace orbm::UIKit
{
    // Turns the hue of every pixel of an ARGB image in place by the given
    // angle in degrees, keeping saturation, brightness and alpha. Images in any
    // other format, and null images, are left as they are.
    void rotateHue (juce::Image& image, float degrees);
}
