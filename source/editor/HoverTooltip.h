#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// Holds the process's shared tooltip window while the pointer is over the
// editor or any of its children, and lets go of it when the pointer leaves.
// A tooltip window asks the X server where the pointer is several times a
// second for as long as it exists, which an editor nobody points at should
// not pay for. Main thread only.
class HoverTooltip : public juce::MouseListener
{
public:
    explicit HoverTooltip (juce::Component& editor);
    ~HoverTooltip() override;

    // The shared window while the pointer is over the editor; nullptr otherwise.
    const std::shared_ptr<juce::TooltipWindow>& window() const noexcept  { return held; }

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;

private:
    juce::Component& editor;
    std::shared_ptr<juce::TooltipWindow> held;
};
