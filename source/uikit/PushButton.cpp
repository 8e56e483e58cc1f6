#include "uikit/PushButton.h"

#include "uikit/Pictures.h"

#include <BinaryData.h>

#include <algorithm>
#include <cmath>

namespace orbm::UIKit
{
    PushButton::PushButton() : juce::Button (juce::String())
    {
        upImage = loadPicture (BinaryData::push_button_up_png, BinaryData::push_button_up_pngSize);
        downImage = loadPicture (BinaryData::push_button_down_png, BinaryData::push_button_down_pngSize);
    }

    void PushButton::mouseDown (const juce::MouseEvent&)
    {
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
        return std::sqrt (dx * dx + dy * dy) < (double) (m / 3);
    }

    void PushButton::paintButton (juce::Graphics& g, bool, bool)
    {
        const auto k = (float) std::min (getWidth(), getHeight()) / 85.0f;
        drawPicture (g, getToggleState() ? downImage : upImage, k, k, 0.0f, 0.0f);
    }
}
