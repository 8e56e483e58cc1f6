#pragma once

#include "ClapAbi.h"
#include "ClapEventLoopHost.h"
#include "ClapWin32MessageLoop.h"

#include <juce_gui_basics/juce_gui_basics.h>

// What the CLAP editor needs of the window system, on Windows: Win32 windows,
// whose messages the host's own message loop delivers. Every platform folder
// has a file of this name; the build takes the one of the target system.
// Main thread only.
namespace solvane::clap
{
using ClapEditorEventLoop = ClapWin32MessageLoop;

namespace NativeWindow
{
    // The host's message loop is the editor's: the posix-fd and timer
    // extensions are not offered.
    inline constexpr bool hostRunsEventLoop = false;

    inline constexpr const char* api = CLAP_WINDOW_API_WIN32;

    // The host's window as the framework takes a native parent (an HWND).
    void* parentOf (const clap_window& window);

    // The host's message loop serves every window of the process: nothing is
    // needed of the host.
    bool canOpen (const ClapEventLoopHost& host);

    // Win32 sends nothing later: there is nothing to flush.
    void flush();

    // A window draws as the framework draws it anywhere.
    void prepare (juce::Component& window);

    // Keys the editor did not use stay with it: the host's window gets its
    // own keys while it has the focus.
    bool sendKeyToHost (void* hostWindow, const juce::KeyPress& key);
}
}
