// The framework declares its X11 classes only for those who ask for the X headers.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "X11KeyboardFocus.h"

namespace solvane::embedding::X11KeyboardFocus
{
bool takeFor (juce::ComponentPeer& peer)
{
   #if JUCE_LINUX || JUCE_BSD
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    // The peer's native handle is its X window id, and 0 means the peer has no window.
    const auto window = (::Window) (juce::pointer_sized_uint) peer.getNativeHandle();

    if (windowSystem == nullptr || ! windowSystem->isX11Available() || window == 0)
        return false;

    auto* display = windowSystem->getDisplay();

    if (display == nullptr)
        return false;

    const auto& x = *juce::X11Symbols::getInstance();
    juce::XWindowSystemUtilities::ScopedXLock lock;

    XWindowAttributes attributes {};

    // The X server refuses focus to a window that is not viewable, so an unmapped window gives
    // false instead.
    if (x.xGetWindowAttributes (display, window, &attributes) == 0 || attributes.map_state != IsViewable)
        return false;

    // If the window stops being viewable, the focus reverts to its parent. The sync waits until
    // the server has handled the request.
    x.xSetInputFocus (display, window, RevertToParent, CurrentTime);
    x.xSync (display, False);
    return true;
   #else
    // Without X there is no window to focus.
    juce::ignoreUnused (peer);
    return false;
   #endif
}
}
