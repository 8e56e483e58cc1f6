// The framework declares its X11 classes (on X11 systems) only for those who ask for the X headers.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "ReadAheadWindowEvents.h"

ReadAheadWindowEvents::ReadAheadWindowEvents (juce::Component& c) : component (c)
{
    juce::Desktop::getInstance().addFocusChangeListener (this);
}

ReadAheadWindowEvents::~ReadAheadWindowEvents()
{
    juce::Desktop::getInstance().removeFocusChangeListener (this);
    stopTimer();
}

void ReadAheadWindowEvents::globalFocusChanged (juce::Component*)
{
    // Each focus change moves the end of the watch to 2000 ms from now. A timer that is already
    // running is left alone, so a burst of changes extends one watch.
    watchEnd = juce::Time::getMillisecondCounter() + (juce::uint32) watchMs;

    if (! isTimerRunning())
        startTimer (intervalMs);
}

void ReadAheadWindowEvents::timerCallback()
{
    handOn();

    // The unsigned difference is read as signed, so the test still holds when the millisecond
    // counter wraps.
    if ((int) (juce::Time::getMillisecondCounter() - watchEnd) >= 0)
        stopTimer();
}

bool ReadAheadWindowEvents::handOn()
{
   #if JUCE_LINUX || JUCE_BSD
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* peer = component.getPeer();

    if (windowSystem == nullptr || ! windowSystem->isX11Available() || peer == nullptr)
        return false;

    auto* display = windowSystem->getDisplay();
    const auto window = (::Window) (juce::pointer_sized_uint) peer->getNativeHandle();

    if (display == nullptr || window == 0)
        return false;

    const auto& x = *juce::X11Symbols::getInstance();
    juce::XWindowSystemUtilities::ScopedXLock lock;

    // QueuedAlready counts only events already in the library's queue, without reading the
    // connection; zero means there is nothing to hand on.
    if (x.xEventsQueued (display, QueuedAlready) == 0)
        return false;

    // A client message of a type of our own, which the framework passes by.
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.display = display;
    event.xclient.window = window;
    event.xclient.message_type = x.xInternAtom (display, "_SOLVANE_EVENTS_WAITING", False);
    event.xclient.format = 32;
    x.xSendEvent (display, window, False, NoEventMask, &event);
    // Sends the event now rather than leaving it in the output buffer.
    x.xFlush (display);
    return true;
   #else
    return false;
   #endif
}
