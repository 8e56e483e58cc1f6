/*
 * Turns the hue of every pixel in an ARGB picture by a number of degrees, keeping each pixel's
 * saturation, brightness and alpha.
 */
#include "RotateHue.h"

#include <algorithm>
#include <cmath>

namespace orbm::UIKit
{
    void rotateHue (juce::Image& image, float degrees)
    {
        // Pictures in other formats, such as the RGB panel, are left unchanged.
        if (! image.isValid() || image.getFormat() != juce::Image::ARGB)
            return;

        // Pictures are shared between widgets: turning one gives the caller a
        // copy of its own rather than recolouring everyone's.
        if (image.getReferenceCount() > 1)
            image = image.createCopy();

        const auto turn = degrees / 360.0f;
        juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);

        for (int y = 0; y < pixels.height; ++y)
        {
            for (int x = 0; x < pixels.width; ++x)
            {
                auto* p = reinterpret_cast<juce::PixelARGB*> (pixels.getPixelPointer (x, y));
                const auto r = (int) p->getRed(), g = (int) p->getGreen(), b = (int) p->getBlue();
                const auto hi = std::max ({ r, g, b });
                const auto lo = std::min ({ r, g, b });

                // Brightness is the largest channel over 255. Saturation is the channel spread
                // over the largest, and is 0 for black.
                const auto brightness = (float) hi / 255.0f;
                const auto saturation = hi > 0 ? (float) (hi - lo) / (float) hi : 0.0f;
                auto hue = 0.0f;

                if (hi > lo)
                {
                    const auto range = (float) (hi - lo);

                    // The hue is found within the sector of the strongest channel and then divided
                    // by 6 into 0..1. Example: (255, 0, 128) gives -128/255/6, about -0.084.
                    if (hi == r)
                        hue = (float) (g - b) / range;
                    else if (hi == g)
                        hue = 2.0f + (float) (b - r) / range;
                    else
                        hue = 4.0f + (float) (r - g) / range;

                    hue /= 6.0f;
                }

                hue += turn;
                // This wraps the hue into 0..1, so the -0.084 example becomes about 0.916. Pure
                // red (hue 0) turned by 120 degrees becomes 1/3, which is green.
                hue -= std::floor (hue);

                // Rounding in floor() can leave exactly 1.0 for a tiny negative hue, and this
                // check folds it back to 0.
                if (hue >= 1.0f)
                    hue = 0.0f;

                const auto turned = juce::Colour::fromHSV (hue, saturation, brightness, 1.0f);
                // Only the colour channels change, and the pixel's own alpha is written back.
                p->setARGB (p->getAlpha(), turned.getRed(), turned.getGreen(), turned.getBlue());
            }
        }
    }
}
