#pragma once

#include <juce_graphics/juce_graphics.h>

namespace orbm::UIKit
{
    // Draws a picture through a transform, skipping the picture's fully
    // transparent margins. Most of the kit's pictures are a small lit shape in a
    // large clear square; the renderer's cost goes with the number of pixels it
    // resamples, so leaving out the clear part makes no visible difference and
    // saves most of the work. The visible area is found once per picture and
    // found again when a different picture is drawn through the same object;
    // changing colours in place (a hue turn) keeps it valid, as alpha stays.
    class TrimmedPicture
    {
    public:
        void draw (juce::Graphics& g, const juce::Image& picture, const juce::AffineTransform& transform);

        // The part of the picture holding every pixel that is not fully
        // transparent, grown by a small margin so resampling at its edges sees
        // the same clear neighbours as the whole picture would.
        static juce::Rectangle<int> findVisibleArea (const juce::Image& picture);

    private:
        juce::ImagePixelData::Ptr source;
        juce::Image visible;
        juce::Rectangle<int> area;
    };
}
