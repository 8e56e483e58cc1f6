#pragma once

#include "ControlLayout.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>

// The order in which Tab visits the editor: the panel as the eye reads it.
// First the columns of the upper part from left to right, each from top to
// bottom (stereo offset; feedback; poles; max and min freq; sync, lfo speed
// and lfo depth; lfo type; manual phase and its button; depth), then the
// lower row from left to right (mix, output gain), and last the "Options"
// button.
namespace ControlFocusOrder
{
    std::array<ControlLayout::Index, ControlLayout::numControls> panelOrder();

    // Moves through the controls in panel order and then the options button,
    // round from the last to the first. It names no default control, so the
    // editor takes the keyboard focus only when a control is clicked or
    // tabbed to, never by itself.
    std::unique_ptr<juce::ComponentTraverser> makeTraverser (std::function<juce::Component* (ControlLayout::Index)> controlAt,
                                                             juce::Component* optionsButton);
}
