#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace orbm::UIKit
{
    // A round button whose ring lights green while it is on. With toggleOnClick
    // a left click flips it on release; without, it only shows the state it is given.
    class IconButton : public juce::Button
    {
    public:
        IconButton();

        void mouseDown (const juce::MouseEvent& e) override;
        void mouseUp (const juce::MouseEvent& e) override;
        bool hitTest (int x, int y) override;
        void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted,
                          bool shouldDrawButtonAsDown) override;

        juce::Image offImage, offPressedImage, onImage, onPressedImage;
        bool toggleOnClick = false;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IconButton)
    };
}
