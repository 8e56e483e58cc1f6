#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace orbm::UIKit
{
    // A many-position selector lying on its side: the lowest value at the left. The thumb follows a horizontal drag; it does not jump to a click.
    class HorizontalMultiSwitch : public juce::Slider
    {
    public:
        HorizontalMultiSwitch();

        bool hitTest (int x, int y) override;
        void paint (juce::Graphics& g) override;

        juce::Image darkFirstCap, darkMiddle, darkSecondCap, thumb;

        // The thumb's place along the track, 0 at the lowest value and 1 at the highest.
        float getProportion() const;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HorizontalMultiSwitch)
    };
}
