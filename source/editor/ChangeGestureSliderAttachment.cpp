#include "ChangeGestureSliderAttachment.h"

ChangeGestureSliderAttachment::ChangeGestureSliderAttachment (juce::RangedAudioParameter& p, juce::Slider& s)
    : juce::SliderParameterAttachment (p, s, nullptr), parameter (p)
{
}

ChangeGestureSliderAttachment::~ChangeGestureSliderAttachment()
{
    endOpenGesture();
}

void ChangeGestureSliderAttachment::sliderValueChanged (juce::Slider* changed)
{
    // The slider also follows the parameter (automation, presets); then it
    // shows the parameter's own value and there is nothing to tell the host.
    const auto value = parameter.convertTo0to1 ((float) changed->getValue());

    if (juce::approximatelyEqual (value, parameter.getValue()))
        return;

    if (! gestureOpen)
    {
        parameter.beginChangeGesture();
        gestureOpen = true;
    }

    parameter.setValueNotifyingHost (value);

    // A change from outside any drag (a value set by the program) is a
    // gesture of its own.
    if (dragDepth == 0)
        endOpenGesture();
}

void ChangeGestureSliderAttachment::sliderDragStarted (juce::Slider*)
{
    ++dragDepth;
}

void ChangeGestureSliderAttachment::sliderDragEnded (juce::Slider*)
{
    // A double-click reset is a drag of its own inside the press's; it
    // closes its change at once.
    dragDepth = juce::jmax (0, dragDepth - 1);
    endOpenGesture();
}

void ChangeGestureSliderAttachment::endOpenGesture()
{
    if (! gestureOpen)
        return;

    gestureOpen = false;
    parameter.endChangeGesture();
}
