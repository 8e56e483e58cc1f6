// The framework declares its X11 classes only for those who ask for the X headers.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "ClapX11Display.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace solvane::clap::X11Display
{
bool connect()
{
    return juce::XWindowSystem::getInstance()->isX11Available();
}

void flush()
{
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();

    if (windowSystem == nullptr || ! windowSystem->isX11Available())
        return;

    if (auto* display = windowSystem->getDisplay())
    {
        juce::XWindowSystemUtilities::ScopedXLock lock;

        // The library's output buffer, by the fields Xlib.h publishes for it
        // (private12 is where it starts, private13 how far it is filled):
        // flushing also reads the connection, a system call for nothing when
        // no request waits, and this runs after every callback.
        const auto* fields = reinterpret_cast<_XPrivDisplay> (display);

        if (fields->private13 != fields->private12)
            juce::X11Symbols::getInstance()->xFlush (display);
    }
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
