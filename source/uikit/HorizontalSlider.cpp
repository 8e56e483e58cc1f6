/*
 * Draws a fader from four pictures of the chosen set taken from the picture cache: two groove
 * ends, a stretched groove and a thumb. Every drawn size is a picture's own size times k, the
 * ratio of the component's height to the thumb picture's height. getThumbX maps the value
 * linearly, with no skew, onto the travel that the thumb's width leaves free.
 */
#include "HorizontalSlider.h"

#include "PictureCache.h"

#include <algorithm>
#include <cmath>

namespace orbm::UIKit
{
    HorizontalSlider::HorizontalSlider()
    {
        setSliderStyle (juce::Slider::RotaryHorizontalDrag);
        setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);

        usePictureSet (PictureSet::normal);
    }

    // Every measure of paint() is a ratio of picture sizes to the height, so
    // the doubled pictures land on the same pixels as the normal ones.
    void HorizontalSlider::usePictureSet (PictureSet set)
    {
        auto pictures = PictureCache::acquire();
        leftEnd = pictures->get (PictureId::sliderLeft, set);
        groove = pictures->get (PictureId::sliderGroove, set);
        rightEnd = pictures->get (PictureId::sliderRight, set);
        thumb = pictures->get (PictureId::sliderThumb, set);
        repaint();
    }

    int HorizontalSlider::getThumbX() const
    {
        const auto w = getWidth(), h = getHeight();
        // Without a valid thumb, k is 0, so every scaled size collapses to zero rather than
        // dividing by a zero height.
        const auto k = thumb.isValid() ? (float) h / (float) thumb.getHeight() : 0.0f;
        const auto lo = getMinimum(), hi = getMaximum();
        const auto p = (getValue() - lo) / (std::max (hi, lo) - lo);
        // The left edge runs from 0 to the width less the scaled thumb width; with a width of 200,
        // a thumb 40 wide at k = 1 and the value halfway, it is (200 - 40) * 0.5 = 80.
        return (int) (((float) w - (float) thumb.getWidth() * k) * p);
    }

    void HorizontalSlider::paint (juce::Graphics& g)
    {
        const auto w = getWidth(), h = getHeight();
        const auto k = thumb.isValid() ? (float) h / (float) thumb.getHeight() : 0.0f;
        const auto hw = (float) thumb.getWidth() * k * 0.5f;

        const auto endW = (float) leftEnd.getWidth() * k, endH = (float) leftEnd.getHeight() * k;
        const auto rightW = (float) rightEnd.getWidth() * k, rightH = (float) rightEnd.getHeight() * k;

        // The left end's right edge meets the thumb's centre at its lowest position, and the right
        // end starts at the thumb's centre at its highest, so the groove between them spans
        // exactly the centre's travel.
        const auto xl = (int) (hw - endW);
        // The height is halved in whole pixels before the ends are centred vertically on it.
        const auto y = (int) ((float) (h / 2) - endH * 0.5f);
        if (leftEnd.isValid())
            g.drawImage (leftEnd, xl, y, (int) endW, (int) endH,
                         0, 0, leftEnd.getWidth(), leftEnd.getHeight());

        const auto xr = (int) ((float) w - hw);
        if (rightEnd.isValid())
            g.drawImage (rightEnd, xr, y, (int) rightW, (int) rightH,
                         0, 0, rightEnd.getWidth(), rightEnd.getHeight());

        if (groove.isValid())
            g.drawImage (groove, (int) ((float) xl + endW), y,
                         (int) ((float) (xr - xl) - std::floor (rightW)), (int) ((float) groove.getHeight() * k),
                         0, 0, groove.getWidth(), groove.getHeight());

        if (thumb.isValid())
            g.drawImage (thumb, getThumbX(), 0, (int) ((float) thumb.getWidth() * k),
                         (int) ((float) thumb.getHeight() * k), 0, 0, thumb.getWidth(), thumb.getHeight());
    }
}
