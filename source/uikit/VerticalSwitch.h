#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace orbm::UIKit
{
    // A two-position upright toggle: the thumb sits at the top when on.
    class VerticalSwitch : public juce::Button
    {
    public:
        VerticalSwitch();

        void mouseUp (const juce::MouseEvent& e) override;
        bool hitTest (int x, int y) override;
        void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted,
                          bool shouldDrawButtonAsDown) override;

        juce::Image darkFirstCap, darkMiddle, darkSecondCap;
        juce::Image lightFirstCap, lightMiddle, lightSecondCap;
        juce::Image thumb;
        bool litWhenOn = false;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VerticalSwitch)
    };
}
