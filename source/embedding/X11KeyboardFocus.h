#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace solvane::embedding::X11KeyboardFocus
{
// Gives the X keyboard focus to a window of ours embedded in a host's window,
// at the server's current time. The framework asks for it with the time of
// the user's last action on the window, which a window manager has usually
// outdated by then (it focuses the host's top-level window on the same click,
// later): the server ignores the older request, the framework sees that its
// window did not get the focus, and leaves the keyboard with the control
// clicked before. False when there is no X server or no window.
bool takeFor (juce::ComponentPeer& peer);
}
