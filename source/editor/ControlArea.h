#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The part of a control a user sees as the control, in its parent's
// coordinates: the box of a picture knob reduced to its round body (with a
// little room), the whole box of anything else. Marks and bubbles stay off it.
juce::Rectangle<int> visibleAreaOf (juce::Component& control);
