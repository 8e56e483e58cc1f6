#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Makes a slider's value bubble point at one spot of the slider instead of at the
// slider as a whole. The framework places the bubble beside the slider's bounds
// whenever it shows it or the value changes; this follows each of those moves
// and points the bubble's arrow at the anchor again.
class ValueBubbleAnchor : private juce::MouseListener,
                          private juce::Slider::Listener,
                          private juce::ComponentListener
{
public:
    explicit ValueBubbleAnchor (juce::Slider& sliderToFollow);
    ~ValueBubbleAnchor() override;

    // The spot, in the slider's own coordinates.
    void setAnchor (juce::Point<int> pointInSlider);
    juce::Point<int> getAnchor() const noexcept   { return anchor; }

    // Points the bubble, if the slider shows one, at the anchor.
    void reanchor();

private:
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void sliderValueChanged (juce::Slider*) override;
    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;
    void componentBeingDeleted (juce::Component&) override;

    void follow (juce::Component* bubble);

    juce::Slider& slider;
    juce::Point<int> anchor;
    juce::Component::SafePointer<juce::Component> followed;
    bool moving = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ValueBubbleAnchor)
};
