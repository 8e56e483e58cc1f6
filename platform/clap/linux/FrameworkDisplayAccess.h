#pragma once

namespace solvane::clap::FrameworkDisplays
{
// The one place that writes to the framework's list of displays. The desktop
// hands the list out read-only and offers no way to set a display's refresh
// rate, but owns it as a plain object that it fills anew (from the X server)
// whenever the screens or the global scale change. What we rely on, checked by
// tests/gui-clap/FrameworkRelianceTests.cpp:
//  - the list the desktop hands out is the one it keeps, so a rate written to
//    it is what every later reader sees, until the list is read anew;
//  - the framework's windows on Linux set the period of their frame timer from
//    that rate, read when a window is created or moved (a rate of 0 or none
//    means 100 Hz), and nothing else of the framework uses the rate.
// Main thread only.

// Sets the refresh rate of every display in the list to the same value.
void setRefreshRateOfEveryDisplay (double hz);
}
