#pragma once

#include "ValueBubbleAnchor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// One control of the editor: a widget of the kit, chosen by a kind code, bound
// to one parameter by the framework's attachment. Kinds below 10 are sliders
// (0/1 small knob dark/light, 2/3 big knob dark/light, 4 metal knob,
// 6 horizontal slider, 7 vertical and 8 horizontal multi-switch); 10 and above
// are buttons (10 vertical and 11 horizontal switch, 12 push button, 13 icon
// button, whose `flag` makes it toggle on click). Every widget reacts to the
// left mouse button only.
//
// A parameter id the tree does not know still gives a widget, just no
// attachment: it is laid out and drawn, and moving it changes nothing.
class AttachedControl
{
public:
    AttachedControl (juce::AudioProcessorValueTreeState& tree, const juce::String& parameterId,
                     int kind, bool flag = false);
    ~AttachedControl();

    // The slider for slider kinds, the button for the others; null for a kind
    // that names no widget.
    juce::Component* getComponent() const noexcept;

    // Shows the editor's value bubble for the slider, pointing at a spot of it.
    void anchorValueBubble (juce::Point<int> pointInSlider, ValueBubble& bubble);

    // Destroyed in reverse: the bubble anchor and each attachment go before the
    // widget they listen to.
    std::unique_ptr<juce::Slider> slider;
    std::unique_ptr<juce::SliderParameterAttachment> sliderAttachment;
    std::unique_ptr<juce::Button> button;
    std::unique_ptr<juce::ButtonParameterAttachment> buttonAttachment;
    int kind;
    std::unique_ptr<ValueBubbleAnchor> bubbleAnchor;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AttachedControl)
};
