#pragma once

#include "SwitchPictures.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace orbm::UIKit
{
    // What the two-position toggles share: their pictures, the lit-when-on
    // option and the toggle on release. Each subclass lays the pictures out
    // along its own axis.
    class ToggleSwitch : public juce::Button
    {
    public:
        // Flips on every left-button release, wherever the pointer is by then.
        // The click goes out before the state change, so a parameter attached
        // to the button already holds the new value when onStateChange runs.
        void mouseUp (const juce::MouseEvent& e) override;

        juce::Image darkFirstCap, darkMiddle, darkSecondCap;
        juce::Image lightFirstCap, lightMiddle, lightSecondCap;
        juce::Image thumb;
        bool litWhenOn = false;

    protected:
        ToggleSwitch (const SwitchPictures::Track& dark, const SwitchPictures::Track& light);

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ToggleSwitch)
    };
}
