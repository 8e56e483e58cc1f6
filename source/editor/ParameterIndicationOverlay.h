#pragma once

#include "ParameterIndications.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

// Draws what the host says about the parameters over their controls: a small
// dot in the host's colour in a control's top right corner while the
// parameter is mapped to a hardware controller, and a short thin bar along
// its bottom edge while automation is present (dim), playing (green),
// recording (red) or overriding (orange). Marks stay inside the controls'
// bounds; the overlay itself takes no mouse clicks.
class ParameterIndicationOverlay : public juce::Component,
                                   private ParameterIndications::Listener
{
public:
    struct Target
    {
        juce::String parameterId;
        std::function<juce::Rectangle<int>()> bounds;   // in the overlay's parent
    };

    ParameterIndicationOverlay (ParameterIndications& indications, std::vector<Target> targets);
    ~ParameterIndicationOverlay() override;

    void paint (juce::Graphics& g) override;

    // The colours used when the host gives none.
    static juce::Colour defaultMappingColour();
    static juce::Colour automationColour (ParameterIndications::Automation state);

private:
    void indicationsChanged() override;

    ParameterIndications& indications;
    std::vector<Target> targets;
};
