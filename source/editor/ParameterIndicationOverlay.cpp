/*
 * Paints host mapping and automation marks over the editor's controls. Each target pairs a
 * parameter id with a function that reads the control's bounds at paint time, so the marks follow
 * controls as they move or rescale. The overlay is registered with the indications from
 * construction until destruction, and any change repaints the whole overlay. Paint then asks for
 * each target's current state and draws only what is set.
 */
#include "ParameterIndicationOverlay.h"

ParameterIndicationOverlay::ParameterIndicationOverlay (ParameterIndications& i, std::vector<Target> t)
    : indications (i), targets (std::move (t))
{
    // Clicks pass through both the overlay and any children to the controls beneath.
    setInterceptsMouseClicks (false, false);
    indications.addListener (this);
}

ParameterIndicationOverlay::~ParameterIndicationOverlay()
{
    indications.removeListener (this);
}

juce::Colour ParameterIndicationOverlay::defaultMappingColour()
{
    return juce::Colour (0xffffb400);
}

juce::Colour ParameterIndicationOverlay::automationColour (ParameterIndications::Automation state)
{
    using A = ParameterIndications::Automation;

    switch (state)
    {
        case A::present:    return juce::Colour (0x99cccccc);
        case A::playing:    return juce::Colour (0xff0cca23);
        case A::recording:  return juce::Colour (0xffde1919);
        case A::overriding: return juce::Colour (0xffff8c00);
        case A::none:       break;
    }

    return juce::Colours::transparentBlack;
}

void ParameterIndicationOverlay::indicationsChanged()
{
    repaint();
}

void ParameterIndicationOverlay::paint (juce::Graphics& g)
{
    for (const auto& target : targets)
    {
        const auto indication = indications.get (target.parameterId);

        // A parameter that is neither mapped nor automated gets no marks.
        if (! indication.mapped && indication.automation == ParameterIndications::Automation::none)
            continue;

        // Some controls reach past the panel's edge; marks go where they can be seen.
        const auto area = target.bounds().getIntersection (getLocalBounds()).toFloat();

        if (area.isEmpty())
            continue;

        // Sized from the control, so the marks scale with the editor.
        const auto unit = juce::jlimit (2.0f, 6.0f, juce::jmin (area.getWidth(), area.getHeight()) * 0.06f);

        // Restores the clip at the end of each pass, so one control's marks never spill onto
        // another.
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (area.toNearestIntEdges());

        if (indication.mapped)
        {
            // The dot is two units across, half a unit in from the right and top edges; a 100 x 40
            // control gives unit 2.4 (40 * 0.06) and a 4.8 px dot.
            const auto dot = juce::Rectangle<float> (unit * 2.0f, unit * 2.0f)
                                 .withPosition (area.getRight() - unit * 2.5f, area.getY() + unit * 0.5f);
            g.setColour (juce::Colours::black.withAlpha (0.6f));
            g.fillEllipse (dot.expanded (unit * 0.3f));
            // The host's colour is forced opaque, whatever alpha it carried.
            g.setColour (indication.mappingColour.value_or (defaultMappingColour()).withAlpha (1.0f));
            g.fillEllipse (dot);
        }

        if (indication.automation != ParameterIndications::Automation::none)
        {
            // The host's colour applies to playing, recording and overriding; present always uses
            // the dim built-in grey.
            const auto colour = indication.automationColour.has_value() && indication.automation != ParameterIndications::Automation::present
                                    ? indication.automationColour->withAlpha (1.0f)
                                    : automationColour (indication.automation);
            // Whole pixels, so the thin bar stays crisp at every size.
            const auto height = juce::jmax (2, juce::roundToInt (unit * 0.5f));
            // The bar is 40 % of the control's width and centred on it: a 100 px control gives a
            // 40 px bar starting 20 px left of the centre. It sits one pixel above the bottom
            // edge.
            const auto width = juce::roundToInt (area.getWidth() * 0.4f);
            const juce::Rectangle<int> bar (juce::roundToInt (area.getCentreX()) - width / 2,
                                            (int) area.getBottom() - height - 1, width, height);
            g.setColour (colour);
            g.fillRect (bar);
        }
    }
}
