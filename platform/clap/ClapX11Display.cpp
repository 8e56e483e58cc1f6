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
