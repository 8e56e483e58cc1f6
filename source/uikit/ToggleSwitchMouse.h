#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace orbm::UIKit
{
    // Both toggles flip on every left-button release, wherever the pointer is by
    // then. The click goes out before the state change, so a parameter attached
    // to the button already holds the new value when onStateChange runs.
    inline void toggleOnRelease (juce::Button& button, const juce::MouseEvent& e)
    {
        if (e.mods.isLeftButtonDown())
            button.setToggleState (! button.getToggleState(), juce::sendNotificationSync);
    }
}
