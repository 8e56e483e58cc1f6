/*
 * Finds and draws only the non-transparent part of a picture. findVisibleArea scans every pixel's
 * alpha for the bounding box of the pixels that are not fully clear. draw keeps that box and a
 * clipped image for the last pixel buffer it saw, taking the box from the picture cache when one
 * exists. It then puts the clipped image back at its offset before applying the caller's
 * transform.
 */
#include "TrimmedPicture.h"

#include "PictureCache.h"

namespace orbm::UIKit
{
    juce::Rectangle<int> TrimmedPicture::findVisibleArea (const juce::Image& picture)
    {
        if (! picture.isValid())
            return {};

        if (! picture.hasAlphaChannel())
            return picture.getBounds();

        const juce::Image::BitmapData pixels (picture, juce::Image::BitmapData::readOnly);
        // The box starts inverted; if right is still -1 after the scan, no pixel had any alpha,
        // the area is empty and draw draws nothing.
        int left = pixels.width, right = -1, top = pixels.height, bottom = -1;
        const auto isArgb = pixels.pixelFormat == juce::Image::ARGB;

        for (int y = 0; y < pixels.height; ++y)
        {
            for (int x = 0; x < pixels.width; ++x)
            {
                const auto alpha = isArgb ? reinterpret_cast<const juce::PixelARGB*> (pixels.getPixelPointer (x, y))->getAlpha()
                                          : pixels.getPixelColour (x, y).getAlpha();

                if (alpha != 0)
                {
                    left = juce::jmin (left, x);
                    right = juce::jmax (right, x);
                    top = juce::jmin (top, y);
                    bottom = juce::jmax (bottom, y);
                }
            }
        }

        if (right < 0)
            return {};

        constexpr int margin = 2;
        // Example: lit pixels spanning x 10..20 and y 5..8 give the box 10,5 to 21,9, grown by 2
        // to 8,3 to 23,11, then cut back to the picture's bounds.
        return juce::Rectangle<int>::leftTopRightBottom (left, top, right + 1, bottom + 1)
            .expanded (margin)
            .getIntersection (picture.getBounds());
    }

    void TrimmedPicture::draw (juce::Graphics& g, const juce::Image& picture, const juce::AffineTransform& transform)
    {
        if (! picture.isValid())
            return;

        // Pictures are compared by pixel buffer, so a new Image handle sharing the same pixels
        // reuses the stored area.
        if (picture.getPixelData() != source.get())
        {
            source = picture.getPixelData();
            // The cache's pictures are scanned once for every widget that draws them.
            if (auto cache = PictureCache::find())
                area = cache->visibleArea (picture);
            else
                area = findVisibleArea (picture);

            visible = area.isEmpty() ? juce::Image() : picture.getClippedImage (area);
        }

        // Translating by the area's corner first puts the clipped part where it sat in the full
        // picture.
        if (visible.isValid())
            g.drawImageTransformed (visible, juce::AffineTransform::translation ((float) area.getX(), (float) area.getY())
                                                 .followedBy (transform));
    }
}
