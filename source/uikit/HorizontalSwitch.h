#pragma once

#include "ToggleSwitch.h"

namespace orbm::UIKit
{
    // A two-position toggle lying on its side: the thumb sits at the right when on.
    class HorizontalSwitch : public ToggleSwitch
    {
    public:
        HorizontalSwitch();

        bool hitTest (int x, int y) override;
        void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted,
                          bool shouldDrawButtonAsDown) override;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HorizontalSwitch)
    };
}
