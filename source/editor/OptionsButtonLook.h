#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// How the "Options" button draws itself: a near-black box with a black outline
// and the word in white, its height following the editor's size factor.
namespace orbm::Legacy::OptionsButtonLook
{
    void paint (juce::Graphics& g, juce::Rectangle<int> bounds, float scale);
}
