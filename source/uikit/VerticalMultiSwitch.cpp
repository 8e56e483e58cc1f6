/*
 * Draws a many-position slider as an upright switch track: two dark caps and a middle stretched to
 * fill the height, with the thumb placed by the value's proportion and the highest value at the
 * top. Every picture is scaled by width / 95.
 */
#include "VerticalMultiSwitch.h"

#include "SwitchPictures.h"

#include <algorithm>
#include <cmath>

namespace orbm::UIKit
{
    VerticalMultiSwitch::VerticalMultiSwitch()
    {
        setSliderStyle (juce::Slider::RotaryVerticalDrag);
        setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);

        auto track = SwitchPictures::darkVertical();
        darkFirstCap = track.firstCap;
        darkMiddle = track.middle;
        darkSecondCap = track.secondCap;
        thumb = SwitchPictures::thumb();
    }

    bool VerticalMultiSwitch::hitTest (int x, int y)
    {
        const auto fx = (float) x / (float) getWidth();
        const auto fy = (float) y / (float) getHeight();
        // Only the middle 70% of the width and the inner part of the height take mouse events;
        // clicks elsewhere fall through to whatever lies behind.
        return fx > 0.15f && fx < 0.85f && fy > 0.0333f && fy < 0.9666f;
    }

    float VerticalMultiSwitch::getProportion() const
    {
        const auto lo = getMinimum(), hi = getMaximum();
        return (float) ((getValue() - lo) / (std::max (hi, lo) - lo));
    }

    void VerticalMultiSwitch::paint (juce::Graphics& g)
    {
        using namespace SwitchPictures;

        const auto W = (float) getWidth(), H = (float) getHeight();
        const auto s = W / across;
        const auto c = capLength * s - 0.5f;
        const auto a = thumbInset * s;
        // This one keeps the track pieces on whole pixels.
        const auto m = H - std::ceil (2.0f * c) - a;

        drawPicture (g, darkFirstCap, s, s, 0.0f, 0.0f);
        drawPicture (g, darkMiddle, s, m / middleLength, 0.0f, std::floor (c));
        drawPicture (g, darkSecondCap, s, s, 0.0f, std::floor (H - c - a) - 1.0f);
        // The thumb's top runs from -3s at the highest value to H - 86s at the lowest; a width of
        // 95 and a height of 300 give s = 1 and a range of -3 to 214.
        drawPicture (g, thumb, s, s, 4.0f * s, (1.0f - getProportion()) * (H - 83.0f * s) - 3.0f * s);
    }
}
