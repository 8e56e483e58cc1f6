#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The one tooltip window of the process, shared by every editor the pointer
// is over: the first editor that finds none creates it, the others share it, and it goes
// when the last editor lets go of it. Several plug-in instances may open their
// editors at once, so the lookup is done under a lock.
std::shared_ptr<juce::TooltipWindow> acquireSharedTooltipWindow();

// The live shared window, if any editor holds it; for checks.
std::shared_ptr<juce::TooltipWindow> findSharedTooltipWindow();
