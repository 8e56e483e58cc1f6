/*
 * Draws a round momentary button from the shared up and down pictures. The press state lives in
 * the Button toggle state.
 */
#include "PushButton.h"

#include "PictureCache.h"
#include "Pictures.h"

#include <algorithm>
#include <cmath>

namespace orbm::UIKit
{
    PushButton::PushButton() : juce::Button (juce::String())
    {
        // The cache pointer goes away at the end of the constructor. The button keeps only its two
        // images, which stay valid even if the cache is then destroyed.
        auto pictures = PictureCache::acquire();
        upImage = pictures->get (PictureId::pushButtonUp);
        downImage = pictures->get (PictureId::pushButtonDown);
    }

    void PushButton::mouseDown (const juce::MouseEvent&)
    {
        // This replaces the Button's own press handling. Listeners are told of the press here and
        // of the release in mouseUp.
        setToggleState (true, juce::sendNotification);
    }

    void PushButton::mouseUp (const juce::MouseEvent&)
    {
        setToggleState (false, juce::sendNotification);
    }

    bool PushButton::hitTest (int x, int y)
    {
        const auto m = std::min (getWidth(), getHeight());
        const auto c = m / 2;
        const auto dx = (double) (x - c), dy = (double) (y - c);
        // Worked example on an 85 x 85 button: centre 42 and radius 28, both from integer
        // division. A click at (42, 10) is 32 away, so it misses.
        return std::sqrt (dx * dx + dy * dy) < (double) (m / 3);
    }

    void PushButton::paintButton (juce::Graphics& g, bool, bool)
    {
        // Scaled so that 85 units span the shorter side, drawn from the top-left corner.
        const auto k = (float) std::min (getWidth(), getHeight()) / 85.0f;
        drawPicture (g, getToggleState() ? downImage : upImage, k, k, 0.0f, 0.0f);
    }
}
