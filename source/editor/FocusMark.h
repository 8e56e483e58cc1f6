#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The mark around the control that has the keyboard focus: four short corner
// brackets in the orange of the lit knob ticks, drawn over the panel around
// the control's visible part. It shows only while the keyboard is in use, not
// after a mouse click, and never takes the pointer.
class FocusMark : public juce::Component
{
public:
    FocusMark();

    // Marks the control (a child of this mark's parent), or nothing with null.
    void markAround (juce::Component* control);
    juce::Component* markedControl() const noexcept   { return marked.getComponent(); }

    void paint (juce::Graphics& g) override;

    static constexpr juce::uint32 colour = 0xffefa132;

private:
    juce::Component::SafePointer<juce::Component> marked;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FocusMark)
};
