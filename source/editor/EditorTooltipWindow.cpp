#include "EditorTooltipWindow.h"

EditorTooltipWindow::EditorTooltipWindow (int delayMilliseconds)
    : juce::TooltipWindow (nullptr, delayMilliseconds)
{
}

juce::String EditorTooltipWindow::getTipFor (juce::Component& component)
{
    // No tip while a button is held (a drag) or under an open menu or dialog.
    if (juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown()
        || component.isCurrentlyBlockedByAnotherModalComponent())
        return {};

    if (auto* client = dynamic_cast<juce::TooltipClient*> (&component))
        return client->getTooltip();

    return {};
}
