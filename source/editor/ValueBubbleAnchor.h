#pragma once

#include "ValueBubble.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Shows the editor's value bubble for one slider: while the slider is dragged,
// while the pointer rests on it and for a while after the pointer left it, and
// briefly after a change from the keyboard. The bubble sits beside the slider,
// never over it: its arrow points at the anchor, a spot near the slider's
// left edge, or at the same spot mirrored to the right edge when the bubble
// goes to the right.
class ValueBubbleAnchor : private juce::MouseListener,
                          private juce::Slider::Listener
{
public:
    ValueBubbleAnchor (juce::Slider& sliderToFollow, ValueBubble& bubble);
    ~ValueBubbleAnchor() override;

    // The spot, in the slider's own coordinates.
    void setAnchor (juce::Point<int> pointInSlider);
    juce::Point<int> getAnchor() const noexcept   { return anchor; }

    // Shows the bubble for this slider now, placed for the current value.
    void show();

    // Shows it, then lets it go after the usual while.
    void showBriefly();

    // Places the bubble again if it is shown for this slider.
    void reanchor();

    // The area the bubble points at, in the slider's coordinates.
    juce::Rectangle<int> pointedArea() const;

private:
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void sliderValueChanged (juce::Slider*) override;

    bool isShownHere() const    { return bubble.shownFor() == &slider; }
    void hover();

    juce::Slider& slider;
    ValueBubble& bubble;
    juce::Point<int> anchor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ValueBubbleAnchor)
};
