/*
 * Casts away the const of the desktop's display list and writes one refresh rate into each entry
 * of it.
 */
#include "FrameworkDisplayAccess.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace solvane::clap::FrameworkDisplays
{
void setRefreshRateOfEveryDisplay (double hz)
{
    auto& displays = const_cast<juce::Displays&> (juce::Desktop::getInstance().getDisplays());

    for (auto& display : displays.displays)
        display.verticalFrequencyHz = hz;
}
}
