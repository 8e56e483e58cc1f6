#include "ClapNativeWindow.h"

#include "ClapKeyForwarding.h"
#include "ClapRepaintTracker.h"
#include "ClapX11Display.h"

#include <cstdint>

namespace solvane::clap::NativeWindow
{
void* parentOf (const clap_window& window)
{
    return reinterpret_cast<void*> (static_cast<std::uintptr_t> (window.x11));
}

bool canOpen (const ClapEventLoopHost& host)
{
    // Without the host's descriptors and timers nothing would ever draw or
    // answer a click: better no editor than a dead one.
    return host.canRunEventLoop() && X11Display::connect();
}

void flush()
{
    X11Display::flush();
}

void prepare (juce::Component& window)
{
    ClapRepaintTracker::installOn (window);
}

bool sendKeyToHost (void* hostWindow, const juce::KeyPress& key)
{
    return KeyForwarding::sendToHost (static_cast<clap_xwnd> (reinterpret_cast<std::uintptr_t> (hostWindow)), key);
}
}
