/*
 * Gives the part of a control shown as the control: for a knob with a positive hit radius, a
 * square of side twice the radius scaled by 1.1 and rounded up, centred on the hit centre and
 * clipped to the bounds; otherwise the bounds.
 */
#include "ControlArea.h"

#include "KnobSlider.h"

#include <cmath>

juce::Rectangle<int> visibleAreaOf (juce::Component& control)
{
    const auto box = control.getBounds();

    if (auto* knob = dynamic_cast<orbm::UIKit::KnobSlider*> (&control))
    {
        if (knob->hitRadius > 0.0f)
        {
            // The body reaches a little beyond the round hit area.
            const auto radius = (int) std::ceil (knob->hitRadius * 1.1f);
            // The hit centre is relative to the control, so adding its position moves the square
            // into the parent's coordinates that getBounds uses.
            return juce::Rectangle<int> (2 * radius, 2 * radius)
                       .withCentre (control.getPosition() + knob->hitCentre)
                       .getIntersection (box);
        }
    }

    return box;
}
