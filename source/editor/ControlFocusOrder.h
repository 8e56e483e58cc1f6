#pragma once

#include "ControlLayout.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>

// The order in which Tab visits the fourteen controls: across the panel from
// left to right by the controls' centres, and from top to bottom where two
// share a column.
namespace ControlFocusOrder
{
    std::array<ControlLayout::Index, ControlLayout::numControls> panelOrder();

    // Moves through the controls in panel order, round from the last to the
    // first. It names no default control, so the editor takes the keyboard
    // focus only when a control is clicked or tabbed to, never by itself.
    std::unique_ptr<juce::ComponentTraverser> makeTraverser (std::function<juce::Component* (ControlLayout::Index)> controlAt);
}
