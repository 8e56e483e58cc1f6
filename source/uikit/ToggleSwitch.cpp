/*
 * Holds the dark and lit track pictures and the thumb for the two-position switches, copied once
 * at construction, and flips the toggle on a left-button release.
 */
#include "ToggleSwitch.h"

namespace orbm::UIKit
{
    ToggleSwitch::ToggleSwitch (const SwitchPictures::Track& dark, const SwitchPictures::Track& light)
        : juce::Button (juce::String()),
          darkFirstCap (dark.firstCap), darkMiddle (dark.middle), darkSecondCap (dark.secondCap),
          lightFirstCap (light.firstCap), lightMiddle (light.middle), lightSecondCap (light.secondCap),
          thumb (SwitchPictures::thumb())
    {
    }

    void ToggleSwitch::mouseUp (const juce::MouseEvent& e)
    {
        if (e.mods.isLeftButtonDown())
            setToggleState (! getToggleState(), juce::sendNotificationSync);
    }
}
