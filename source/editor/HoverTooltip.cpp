#include "HoverTooltip.h"

#include "SharedTooltipWindow.h"

HoverTooltip::HoverTooltip (juce::Component& e) : editor (e)
{
    editor.addMouseListener (this, true);
}

HoverTooltip::~HoverTooltip()
{
    editor.removeMouseListener (this);
}

void HoverTooltip::mouseEnter (const juce::MouseEvent&)
{
    if (held == nullptr)
        held = acquireSharedTooltipWindow();
}

void HoverTooltip::mouseExit (const juce::MouseEvent& e)
{
    // Moving from one control to the next leaves one child for another, and a
    // menu opened over the editor takes the pointer while it stays over it:
    // only a pointer outside the editor's bounds has left.
    if (! editor.getLocalBounds().contains (e.getEventRelativeTo (&editor).getPosition()))
        held.reset();
}
