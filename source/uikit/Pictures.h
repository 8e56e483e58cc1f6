#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace orbm::UIKit
{
    // Decodes one embedded PNG into a picture of the caller's own. The widgets
    // take theirs from the shared PictureCache instead. A picture that does
    // not decode comes back null and is skipped when drawn.
    inline juce::Image loadPicture (const char* data, int size)
    {
        return juce::ImageFileFormat::loadFrom (data, (size_t) size);
    }

    // Draws a picture scaled by (sx, sy), then moved to (x, y). Null pictures draw nothing.
    inline void drawPicture (juce::Graphics& g, const juce::Image& picture, float sx, float sy, float x, float y)
    {
        if (picture.isValid())
            g.drawImageTransformed (picture, juce::AffineTransform::scale (sx, sy).translated (x, y));
    }
}
