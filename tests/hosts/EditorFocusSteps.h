#pragma once

#include "X11WindowOfAnotherProgram.h"

namespace host_test
{
// The size the editor opens with in a new instance of the LV2 or the VST3.
constexpr float newEditorScale = 0.666f;

// Clicks controls of the editor in a host's window in turn, with a Tab in
// between, and after each step presses Up: the control clicked last (or
// tabbed to) must be the one that changes, whatever had the keyboard before.
// Reports each wrong step as a test failure.
void expectEachClickGivesTheControlTheKeyboard (X11WindowOfAnotherProgram& editor);
}
