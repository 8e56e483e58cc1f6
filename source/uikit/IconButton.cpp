/*
 * A round picture button with four cached pictures for off, on and their pressed looks, scaled
 * from a 69-unit design to the component's smaller side. The base class never sees a press, so the
 * pressed pictures show only while dragging sets the down state. With toggleOnClick, a left
 * release flips the toggle state.
 */
#include "IconButton.h"

#include "PictureCache.h"
#include "Pictures.h"

#include <algorithm>
#include <cmath>

namespace orbm::UIKit
{
    IconButton::IconButton() : juce::Button (juce::String())
    {
        auto pictures = PictureCache::acquire();
        offImage = pictures->get (PictureId::iconButtonOff);
        offPressedImage = pictures->get (PictureId::iconButtonOffPressed);
        onImage = pictures->get (PictureId::iconButtonOn);
        onPressedImage = pictures->get (PictureId::iconButtonOnPressed);
    }

    void IconButton::mouseDown (const juce::MouseEvent& e)
    {
        // A left press alone shows nothing; the pressed look comes from dragging.
        if (e.mods.isLeftButtonDown())
            return;

        // A press with any other button resets the state to normal instead of letting the base
        // class show it pressed.
        setState (juce::Button::buttonNormal);
        repaint();
    }

    void IconButton::mouseUp (const juce::MouseEvent& e)
    {
        // In a mouse-up the released button still counts as down, so this tests for a left
        // release; the notification lets listeners see the flip.
        if (toggleOnClick && isEnabled() && e.mods.isLeftButtonDown())
            setToggleState (! getToggleState(), juce::sendNotification);

        // The base class's mouseUp is never called, so the state is reset here to end any pressed
        // look.
        setState (juce::Button::buttonNormal);
    }

    bool IconButton::hitTest (int x, int y)
    {
        const auto m = std::min (getWidth(), getHeight());
        const auto c = m / 2;
        const auto dx = (double) (x - c), dy = (double) (y - c);
        // Only a disc of radius (smaller side) / 2.75 around the centre of the top-left square is
        // clickable; a 69-pixel button answers within about 25 pixels of (34, 34).
        return std::sqrt (dx * dx + dy * dy) < (double) m / 2.75;
    }

    void IconButton::paintButton (juce::Graphics& g, bool, bool shouldDrawButtonAsDown)
    {
        const auto k = (float) std::min (getWidth(), getHeight()) / 69.0f;
        const auto on = getToggleState();

        const juce::Image* picture = &offImage;

        // A disabled button always shows the plain off picture, whatever its toggle state.
        if (isEnabled())
        {
            if (shouldDrawButtonAsDown)
                picture = on ? &onPressedImage : &offPressedImage;
            else
                picture = on ? &onImage : &offImage;
        }

        drawPicture (g, *picture, k, k, 0.0f, 0.0f);
    }
}
