#include "ValueBubbleAnchor.h"

ValueBubbleAnchor::ValueBubbleAnchor (juce::Slider& sliderToFollow)
    : slider (sliderToFollow)
{
    slider.addMouseListener (this, false);
    slider.addListener (this);
}

ValueBubbleAnchor::~ValueBubbleAnchor()
{
    follow (nullptr);
    slider.removeListener (this);
    slider.removeMouseListener (this);
}

void ValueBubbleAnchor::setAnchor (juce::Point<int> pointInSlider)
{
    anchor = pointInSlider;
    reanchor();
}

void ValueBubbleAnchor::follow (juce::Component* bubble)
{
    if (followed.getComponent() == bubble)
        return;

    if (auto* old = followed.getComponent())
        old->removeComponentListener (this);

    followed = bubble;

    if (bubble != nullptr)
        bubble->addComponentListener (this);
}

void ValueBubbleAnchor::reanchor()
{
    auto* bubble = dynamic_cast<juce::BubbleComponent*> (slider.getCurrentPopupDisplay());
    follow (bubble);

    if (bubble == nullptr || moving)
        return;

    // The same coordinate rules the framework uses to point the bubble at the
    // slider: a bubble inside a parent works in the parent's space, a bubble on
    // the desktop in screen space undone by its own scaling.
    juce::Point<int> tip;

    if (auto* parent = bubble->getParentComponent())
        tip = parent->getLocalPoint (&slider, anchor);
    else
        tip = slider.localPointToGlobal (anchor).transformedBy (bubble->getTransform().inverted());

    const juce::ScopedValueSetter<bool> guard (moving, true);
    bubble->setPosition (tip);
}

// The framework's own handlers have already run when a listener hears of an
// event, so the bubble it just placed can be moved straight away.
void ValueBubbleAnchor::mouseEnter (const juce::MouseEvent&)   { reanchor(); }
void ValueBubbleAnchor::mouseMove (const juce::MouseEvent&)    { reanchor(); }
void ValueBubbleAnchor::mouseDown (const juce::MouseEvent&)    { reanchor(); }
void ValueBubbleAnchor::mouseDrag (const juce::MouseEvent&)    { reanchor(); }
void ValueBubbleAnchor::sliderValueChanged (juce::Slider*)     { reanchor(); }

void ValueBubbleAnchor::componentMovedOrResized (juce::Component&, bool, bool)
{
    reanchor();
}

void ValueBubbleAnchor::componentBeingDeleted (juce::Component& component)
{
    component.removeComponentListener (this);
    followed = nullptr;
}
