/*
 * Draws a many-position switch from two track caps, a stretched middle and a thumb, all scaled
 * from the component's height. The thumb is placed by the value's linear proportion of the range,
 * and only the central area answers the mouse.
 */
#include "HorizontalMultiSwitch.h"

#include "SwitchPictures.h"

#include <algorithm>

namespace orbm::UIKit
{
    HorizontalMultiSwitch::HorizontalMultiSwitch()
    {
        setSliderStyle (juce::Slider::RotaryHorizontalDrag);
        setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);

        auto track = SwitchPictures::darkHorizontal();
        darkFirstCap = track.firstCap;
        darkMiddle = track.middle;
        darkSecondCap = track.secondCap;
        thumb = SwitchPictures::thumb();
    }

    bool HorizontalMultiSwitch::hitTest (int x, int y)
    {
        const auto fx = (float) x / (float) getWidth();
        const auto fy = (float) y / (float) getHeight();
        // Only the inner part of each direction takes clicks, so the margin around the track lets
        // them fall through; on a 100-wide switch, x must be 11 to 89.
        return fx > 0.1f && fx < 0.9f && fy > 0.1f && fy < 0.9f;
    }

    float HorizontalMultiSwitch::getProportion() const
    {
        const auto lo = getMinimum(), hi = getMaximum();
        return (float) ((getValue() - lo) / (std::max (hi, lo) - lo));
    }

    void HorizontalMultiSwitch::paint (juce::Graphics& g)
    {
        using namespace SwitchPictures;

        const auto W = (float) getWidth(), H = (float) getHeight();
        const auto s = H / across;
        const auto c = capLength * s - 0.5f;
        const auto a = thumbInset * s;
        // The middle stretches over whatever the two caps and the thumb inset leave, so the width
        // affects only its horizontal scale.
        const auto m = W - 2.0f * c - a;

        drawPicture (g, darkFirstCap, s, s, 0.0f, 0.0f);
        drawPicture (g, darkMiddle, m / middleLength, s, c, 0.0f);
        drawPicture (g, darkSecondCap, s, s, W - c - a - 0.25f, 0.0f);
        // The thumb travels from its offset start at proportion 0 by the width less 87 picture
        // units at proportion 1, the same end position an on HorizontalSwitch uses.
        drawPicture (g, thumb, s, s, getProportion() * (W - 87.0f * s) - 3.0f * s, 2.0f * s);
    }
}
