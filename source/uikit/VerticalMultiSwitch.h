#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace orbm::UIKit
{
    // A many-position upright selector: the lowest value at the bottom. The thumb follows a vertical drag; it does not jump to a click.
    class VerticalMultiSwitch : public juce::Slider
    {
    public:
        VerticalMultiSwitch();

        bool hitTest (int x, int y) override;
        void paint (juce::Graphics& g) override;

        juce::Image darkFirstCap, darkMiddle, darkSecondCap, thumb;

        // The thumb's place along the track, 0 at the lowest value and 1 at the highest.
        float getProportion() const;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VerticalMultiSwitch)
    };
}
