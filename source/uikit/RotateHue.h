#pragma once

#include <juce_graphics/juce_graphics.h>

namespace orbm::UIKit
{
    // Turns the hue of every pixel of an ARGB image by the given angle in
    // degrees, keeping saturation, brightness and alpha. The image is changed
    // in place when nobody else holds its pixels; a shared picture is copied
    // first, so only the caller's image changes. Images in any other format,
    // and null images, are left as they are.
    void rotateHue (juce::Image& image, float degrees);
}
