// The framework declares its X11 classes only for those who ask for the X headers.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "ClapX11Display.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace solvane::clap::X11Display
{
namespace
{
    // The number the X library was to give its next request right after our
    // last flush, and on which connection.
    ::Display* flushedDisplay = nullptr;
    unsigned long nextRequestAfterFlush = 0;

    ::Display* openDisplay()
    {
        auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
        return windowSystem != nullptr && windowSystem->isX11Available() ? windowSystem->getDisplay() : nullptr;
    }

    // The library tells nobody how full its output buffer is, but it does tell
    // the number of its next request and of the last one the server is known
    // to have handled. Nothing waits when no request was made since our last
    // flush, or when the server has handled the last one made. Requests sent
    // by the framework's own flush or round trip and not yet seen handled count
    // as waiting: flushing those costs one read of the connection for nothing.
    // Called with the display locked.
    bool requestsMayWait (::Display* display)
    {
        const auto next = NextRequest (display);

        if (display == flushedDisplay && next == nextRequestAfterFlush)
            return false;

        return LastKnownRequestProcessed (display) + 1 != next;
    }
}

bool connect()
{
    // The framework closes its connection when the last instance goes, and
    // the next one may get the same address; what we knew of the old one is
    // forgotten.
    flushedDisplay = nullptr;
    return juce::XWindowSystem::getInstance()->isX11Available();
}

void flush()
{
    if (auto* display = openDisplay())
    {
        juce::XWindowSystemUtilities::ScopedXLock lock;

        // Flushing also reads the connection, a system call for nothing when
        // no request waits, and this runs after every callback.
        if (requestsMayWait (display))
        {
            juce::X11Symbols::getInstance()->xFlush (display);
            flushedDisplay = display;
            nextRequestAfterFlush = NextRequest (display);
        }
    }
}

bool requestsWaiting()
{
    if (auto* display = openDisplay())
    {
        juce::XWindowSystemUtilities::ScopedXLock lock;
        return requestsMayWait (display);
    }

    return false;
}

bool hasQueuedEvents()
{
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();

    if (windowSystem == nullptr || ! windowSystem->isX11Available())
        return false;

    auto* display = windowSystem->getDisplay();

    if (display == nullptr)
        return false;

    juce::XWindowSystemUtilities::ScopedXLock lock;
    return juce::X11Symbols::getInstance()->xEventsQueued (display, QueuedAlready) > 0;
}

int descriptor()
{
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();

    if (windowSystem == nullptr || ! windowSystem->isX11Available())
        return -1;

    auto* display = windowSystem->getDisplay();
    return display != nullptr ? juce::X11Symbols::getInstance()->xConnectionNumber (display) : -1;
}
}
