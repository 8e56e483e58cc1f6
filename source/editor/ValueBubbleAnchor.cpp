#include "ValueBubbleAnchor.h"

#include "ControlArea.h"

ValueBubbleAnchor::ValueBubbleAnchor (juce::Slider& sliderToFollow, ValueBubble& b)
    : slider (sliderToFollow), bubble (b)
{
    slider.addMouseListener (this, false);
    slider.addListener (this);
}

ValueBubbleAnchor::~ValueBubbleAnchor()
{
    if (isShownHere())
        bubble.hide();

    slider.removeListener (this);
    slider.removeMouseListener (this);
}

void ValueBubbleAnchor::setAnchor (juce::Point<int> pointInSlider)
{
    anchor = pointInSlider;
    reanchor();
}

juce::Rectangle<int> ValueBubbleAnchor::pointedArea() const
{
    // From the anchor to its mirror image: a bubble on the left points at the
    // anchor, one on the right at the mirrored spot, and both stay clear of
    // the knob between them. A control that fills more of its box than that
    // (the mix slider's thumb reaches both ends) is pointed at from outside.
    const auto width = juce::jmax (1, slider.getWidth() - 2 * anchor.x);
    const juce::Rectangle<int> span (anchor.x, anchor.y, width, 1);
    const auto visible = visibleAreaOf (slider) - slider.getPosition();
    return span.getUnion (visible.withY (anchor.y).withHeight (1));
}

void ValueBubbleAnchor::show()
{
    auto* parent = bubble.getParentComponent();

    if (parent == nullptr || ! slider.isVisible())
        return;

    bubble.showFor (slider, parent->getLocalArea (&slider, pointedArea()));
}

void ValueBubbleAnchor::showBriefly()
{
    show();
    bubble.hideAfter (ValueBubble::lingerMilliseconds);
}

void ValueBubbleAnchor::reanchor()
{
    if (isShownHere())
        show();
}

// Hovering and leaving are told only while no button is down: the framework
// sends neither during a drag, so the modifier state (which can go stale when
// a release goes to another window) is not consulted.
void ValueBubbleAnchor::hover()
{
    if (slider.isEnabled())
        show();
}

void ValueBubbleAnchor::mouseEnter (const juce::MouseEvent&)    { hover(); }
void ValueBubbleAnchor::mouseMove (const juce::MouseEvent&)     { hover(); }
void ValueBubbleAnchor::mouseDrag (const juce::MouseEvent&)     { reanchor(); }

void ValueBubbleAnchor::mouseDown (const juce::MouseEvent& e)
{
    // A drag shows its own bubble, whatever showed before.
    if (e.mods.isLeftButtonDown() && slider.isEnabled())
        show();
}

void ValueBubbleAnchor::mouseExit (const juce::MouseEvent&)
{
    if (isShownHere())
        bubble.hideAfter (ValueBubble::lingerMilliseconds);
}

void ValueBubbleAnchor::mouseUp (const juce::MouseEvent&)
{
    if (! isShownHere())
        return;

    // A drag that ended off the control lets the bubble go as leaving would.
    if (! slider.isMouseOver (true))
        bubble.hideAfter (ValueBubble::lingerMilliseconds);
}

void ValueBubbleAnchor::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&)
{
    show();
}

void ValueBubbleAnchor::sliderValueChanged (juce::Slider*)
{
    reanchor();
}
