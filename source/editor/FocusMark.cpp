/*
 * Positions and paints a bracket mark around one control that shares this mark's parent.
 * markAround sets the bounds and visibility, and paint draws the four corners. The marked control
 * is held through a SafePointer, so markedControl turns null once that control is deleted.
 */
#include "FocusMark.h"

#include "ControlArea.h"

#include <tuple>

namespace
{
    // Room between the control and the brackets, and the brackets' size.
    constexpr int gap = 3;
    constexpr float thickness = 1.5f;
}

FocusMark::FocusMark()
{
    // Clicks pass through to whatever lies below, and the mark never pulls focus away from the
    // control it marks.
    setInterceptsMouseClicks (false, false);
    setWantsKeyboardFocus (false);
}

void FocusMark::markAround (juce::Component* control)
{
    marked = control;

    // The bounds are set in the parent's coordinates, so a control with another parent would be
    // placed wrongly; such a control, like null, clears the mark and hides it.
    if (control == nullptr || control->getParentComponent() != getParentComponent())
    {
        marked = nullptr;
        setVisible (false);
        return;
    }

    // The box is grown by gap plus two, and paint insets the strokes by their thickness of 1.5, so
    // the brackets sit 3.5 pixels outside the control's visible area.
    setBounds (visibleAreaOf (*control).expanded (gap + 2));
    setVisible (true);
    repaint();
}

void FocusMark::paint (juce::Graphics& g)
{
    const auto box = getLocalBounds().toFloat().reduced (thickness);
    // Each arm is a quarter of the box's shorter side, held between 4 and 12: a 20 by 30 box gives
    // 5, and a 100 by 60 box gives 12.
    const auto arm = juce::jlimit (4.0f, 12.0f, juce::jmin (box.getWidth(), box.getHeight()) * 0.25f);

    juce::Path brackets;

    // Each corner's dx and dy point inward, so its bracket runs from the corner along one edge and
    // then back along the other.
    for (const auto& [corner, dx, dy] : { std::tuple { box.getTopLeft(), 1.0f, 1.0f },
                                          std::tuple { box.getTopRight(), -1.0f, 1.0f },
                                          std::tuple { box.getBottomLeft(), 1.0f, -1.0f },
                                          std::tuple { box.getBottomRight(), -1.0f, -1.0f } })
    {
        brackets.startNewSubPath (corner.translated (dx * arm, 0.0f));
        brackets.lineTo (corner);
        brackets.lineTo (corner.translated (0.0f, dy * arm));
    }

    g.setColour (juce::Colour (colour));
    g.strokePath (brackets, juce::PathStrokeType (thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::square));
}
