#pragma once

#include "ClapAbi.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace solvane::clap::KeyForwarding
{
// The X key symbol of a framework key press, or 0 for one that has none.
unsigned long keySymbolOf (const juce::KeyPress& key);

// Hands a key the editor did not use to the host's window, a press followed
// by a release, as the X server would have delivered it had the host's window
// kept the keyboard focus; the host's own shortcuts so keep working while a
// control of the editor has the focus. False when there is nothing to send.
bool sendToHost (clap_xwnd hostWindow, const juce::KeyPress& key);
}
