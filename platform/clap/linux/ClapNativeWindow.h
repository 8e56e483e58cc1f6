#pragma once

#include "ClapAbi.h"
#include "ClapEventLoopHost.h"
#include "ClapLinuxEventLoop.h"

#include <juce_gui_basics/juce_gui_basics.h>

// What the CLAP editor needs of the window system, on Linux: X11 windows, the
// framework's event loop run by the host. Every platform folder has a file of
// this name; the build takes the one of the target system. Main thread only.
namespace solvane::clap
{
using ClapEditorEventLoop = ClapLinuxEventLoop;

namespace NativeWindow
{
    // The host runs the editor's event loop (posix-fd and timer support).
    inline constexpr bool hostRunsEventLoop = true;

    inline constexpr const char* api = CLAP_WINDOW_API_X11;

    // The host's window as the framework takes a native parent.
    void* parentOf (const clap_window& window);

    // Whether an editor can run: the host runs our descriptors and timers,
    // and there is an X server.
    bool canOpen (const ClapEventLoopHost& host);

    // Sends what the framework queued for the window system now.
    void flush();

    // Readies a window of the editor's own for drawing inside the host.
    void prepare (juce::Component& window);

    // Hands a key nothing in the editor used to the host's window.
    bool sendKeyToHost (void* hostWindow, const juce::KeyPress& key);
}
}
