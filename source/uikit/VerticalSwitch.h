#pragma once

#include "ToggleSwitch.h"

namespace orbm::UIKit
{
    // A two-position upright toggle: the thumb sits at the top when on.
    class VerticalSwitch : public ToggleSwitch
    {
    public:
        VerticalSwitch();

        bool hitTest (int x, int y) override;
        void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted,
                          bool shouldDrawButtonAsDown) override;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VerticalSwitch)
    };
}
