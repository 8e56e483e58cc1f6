#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The framework's slider attachment, except that the host hears of a gesture
// only around a real change of the parameter: a click, a Ctrl-click or a
// press that moves nothing sends nothing, a drag sends its gesture from its
// first change to its release, and a double-click reset is one change inside
// one gesture (none when the value is the default already).
class ChangeGestureSliderAttachment : public juce::SliderParameterAttachment
{
public:
    ChangeGestureSliderAttachment (juce::RangedAudioParameter& parameter, juce::Slider& slider);
    ~ChangeGestureSliderAttachment() override;

private:
    void sliderValueChanged (juce::Slider*) override;
    void sliderDragStarted (juce::Slider*) override;
    void sliderDragEnded (juce::Slider*) override;

    void endOpenGesture();

    juce::RangedAudioParameter& parameter;
    int dragDepth = 0;
    bool gestureOpen = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChangeGestureSliderAttachment)
};
