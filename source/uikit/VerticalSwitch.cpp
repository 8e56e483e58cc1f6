/*
 * An upright two-position toggle over the vertical track pictures. It takes mouse events only in
 * the middle of its area and paints two caps, a stretched middle and the thumb, using the lit
 * track only when litWhenOn is set and the switch is on.
 */
#include "VerticalSwitch.h"

#include "SwitchPictures.h"

namespace orbm::UIKit
{
    VerticalSwitch::VerticalSwitch()
        : ToggleSwitch (SwitchPictures::darkVertical(), SwitchPictures::lightVertical())
    {
    }

    bool VerticalSwitch::hitTest (int x, int y)
    {
        const auto fx = (float) x / (float) getWidth();
        const auto fy = (float) y / (float) getHeight();
        return fx > 0.15f && fx < 0.85f && fy > 0.1f && fy < 0.9f;
    }

    void VerticalSwitch::paintButton (juce::Graphics& g, bool, bool)
    {
        using namespace SwitchPictures;

        const auto W = (float) getWidth(), H = (float) getHeight();
        const auto s = W / across;
        const auto c = capLength * s - 0.5f;
        const auto a = thumbInset * s;
        const auto m = H - 2.0f * c - a;
        const auto on = getToggleState();
        const auto lit = litWhenOn && on;

        drawPicture (g, lit ? lightFirstCap : darkFirstCap, s, s, 0.0f, 0.0f);
        drawPicture (g, lit ? lightMiddle : darkMiddle, s, m / middleLength, 0.0f, c);
        drawPicture (g, lit ? lightSecondCap : darkSecondCap, s, s, 0.0f, H - c - a - 0.25f);

        // A width of 95 and a height of 200 give s = 1, so the thumb's top sits at -2 when on and
        // at 200 - 89 = 111 when off.
        const auto t = on ? 0.0f : H - 87.0f * s;
        drawPicture (g, thumb, s, s, 4.0f * s, t - 2.0f * s);
    }
}
