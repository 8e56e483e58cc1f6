#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The framework's tooltip window, except that it shows the tips of an
// editor embedded in a host's window from the start. The framework shows a
// tip only while its process is "in the foreground", which on X11 means that
// one of its own windows has the keyboard: an editor inside a host's window
// has it only after a first click, so its tips would show only from then on.
// Here the pointer resting on a control is enough, as everywhere else.
class EditorTooltipWindow : public juce::TooltipWindow
{
public:
    explicit EditorTooltipWindow (int delayMilliseconds);

    juce::String getTipFor (juce::Component& component) override;
};
