#pragma once

#include "LeftClickOnly.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace orbm
{
    // A flat button made of a small icon followed by a text label, sized to fit
    // them. The icon is drawn white and recoloured to the button's colours.
    class ButtonWithLabel : public LeftClickOnly<juce::Button>
    {
    public:
        ButtonWithLabel();

        // Takes coloured copies of the white icon, stores the label and sizes the
        // button to the icon square plus the label, keeping its position.
        void setup (const juce::Drawable& icon, const juce::String& label,
                    juce::Colour colour, juce::Colour highlightColour);

        void enablementChanged() override;
        void paintButton (juce::Graphics& g, bool shouldDrawButtonAsHighlighted,
                          bool shouldDrawButtonAsDown) override;

        std::unique_ptr<juce::Drawable> normalIcon, highlightIcon;
        juce::String label;
        juce::Colour colour, highlightColour;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ButtonWithLabel)
    };
}
