#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace orbm::UIKit
{
    // A round momentary button: on exactly while the mouse button is held on it.
    class PushButton : public juce::Button
    {
    public:
        PushButton();

        void mouseDown (const juce::MouseEvent& e) override;
        void mouseUp (const juce::MouseEvent& e) override;
        bool hitTest (int x, int y) override;
        void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted,
                          bool shouldDrawButtonAsDown) override;

        juce::Image upImage, downImage;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PushButton)
    };
}
