/*
 * Draws a two-position switch from dark or light track pictures and a thumb, all scaled from the
 * height. The thumb sits at the left when off and at the right when on, and the light pictures are
 * used only while the switch is on and litWhenOn is set.
 */
#include "HorizontalSwitch.h"

#include "SwitchPictures.h"

namespace orbm::UIKit
{
    HorizontalSwitch::HorizontalSwitch()
        : ToggleSwitch (SwitchPictures::darkHorizontal(), SwitchPictures::lightHorizontal())
    {
    }

    bool HorizontalSwitch::hitTest (int x, int y)
    {
        const auto fx = (float) x / (float) getWidth();
        const auto fy = (float) y / (float) getHeight();
        // The click area leaves out about a thirtieth of the width at each side and a tenth of the
        // height at top and bottom; on a 90 by 30 switch, x must be 3 to 86 and y 4 to 26.
        return fx > 0.0333f && fx < 0.9666f && fy > 0.1f && fy < 0.9f;
    }

    void HorizontalSwitch::paintButton (juce::Graphics& g, bool, bool)
    {
        using namespace SwitchPictures;

        const auto W = (float) getWidth(), H = (float) getHeight();
        const auto s = H / across;
        const auto c = capLength * s - 0.5f;
        const auto a = thumbInset * s;
        const auto m = W - 2.0f * c - a;
        const auto on = getToggleState();
        const auto lit = litWhenOn && on;

        drawPicture (g, lit ? lightFirstCap : darkFirstCap, s, s, 0.0f, 0.0f);
        drawPicture (g, lit ? lightMiddle : darkMiddle, m / middleLength, s, c, 0.0f);
        drawPicture (g, lit ? lightSecondCap : darkSecondCap, s, s, W - c - a - 0.25f, 0.0f);

        // When off, the thumb starts at 0 less its offset; when on, it moves by the width less 87
        // picture units, the same end position a multi-switch gives its highest value.
        const auto t = on ? W - 87.0f * s : 0.0f;
        drawPicture (g, thumb, s, s, t - 3.0f * s, 2.0f * s);
    }
}
