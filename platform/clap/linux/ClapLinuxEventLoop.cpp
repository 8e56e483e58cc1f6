#include "ClapLinuxEventLoop.h"

#include "ClapRepaintTracker.h"
#include "ClapX11Display.h"
#include "FrameworkDisplayAccess.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <poll.h>

namespace solvane::clap
{
ClapLinuxEventLoop::ClapLinuxEventLoop (const ClapEventLoopHost& h) : host (h) {}

ClapLinuxEventLoop::~ClapLinuxEventLoop()
{
    detach();
}

bool ClapLinuxEventLoop::attach()
{
    if (attached)
        return true;

    if (! host.canRunEventLoop() || ! host.registerTimer (timerPeriodMs, timerId))
        return false;

    attached = true;
    slowFrameTimers();
    fdListWatch = std::make_unique<FrameworkEventLoop::FdListWatch> ([this] { fdCallbacksChanged(); });
    registerCurrentFds();
    return true;
}

void ClapLinuxEventLoop::detach()
{
    if (! attached)
        return;

    fdListWatch.reset();

    for (const auto fd : registeredFds)
        host.unregisterFd (fd);

    registeredFds.clear();
    host.unregisterTimer (timerId);
    timerId = CLAP_INVALID_ID;
    attached = false;
}

void ClapLinuxEventLoop::fdCallbacksChanged()
{
    // The host takes registrations on its main thread only; a change made on
    // another thread is picked up by the next timer tick.
    if (juce::MessageManager::getInstance()->isThisTheMessageThread())
        registerCurrentFds();
    else
        fdsChangedElsewhere = true;
}

void ClapLinuxEventLoop::registerCurrentFds()
{
    if (! attached)
        return;

    auto current = FrameworkEventLoop::registeredFds();
    std::sort (current.begin(), current.end());

    std::vector<int> kept;

    for (const auto fd : registeredFds)
    {
        if (std::binary_search (current.begin(), current.end(), fd))
            kept.push_back (fd);
        else
            host.unregisterFd (fd);
    }

    // Reading only: the framework waits for nothing else, and a descriptor
    // registered for writing is ready all the time and keeps the host busy.
    for (const auto fd : current)
        if (! std::binary_search (kept.begin(), kept.end(), fd) && host.registerFd (fd, CLAP_POSIX_FD_READ))
            kept.push_back (fd);

    std::sort (kept.begin(), kept.end());
    registeredFds = std::move (kept);
}

void ClapLinuxEventLoop::onFd (int fd)
{
    if (! attached || ! std::binary_search (registeredFds.begin(), registeredFds.end(), fd))
        return;

    slowFrameTimers();
    FrameworkEventLoop::serveFd (fd);
    const auto servedX = serveQueuedXEvents() || fd == X11Display::descriptor();
    paintPendingRepaints (servedX);
    X11Display::flush();
}

void ClapLinuxEventLoop::onTimer (clap_id id)
{
    if (! attached || id != timerId)
        return;

    if (fdsChangedElsewhere.exchange (false))
        registerCurrentFds();

    slowFrameTimers();
    const auto servedReadyX = dispatchReadyFds();
    const auto servedQueuedX = serveQueuedXEvents();
    paintPendingRepaints (servedReadyX || servedQueuedX);
    X11Display::flush();
}

bool ClapLinuxEventLoop::serveQueuedXEvents()
{
    // The X library may hold events it read while waiting for a reply; its
    // descriptor shows nothing for those. They are served after everything
    // the plug-in does on the host's behalf, so nothing waits for the timer.
    if (! X11Display::hasQueuedEvents())
        return false;

    const auto display = X11Display::descriptor();

    if (display < 0)
        return false;

    FrameworkEventLoop::serveFd (display);
    return true;
}

bool ClapLinuxEventLoop::dispatchReadyFds()
{
    std::vector<pollfd> fds;

    for (const auto fd : FrameworkEventLoop::registeredFds())
        fds.push_back ({ fd, POLLIN, 0 });

    if (fds.empty() || ::poll (fds.data(), (nfds_t) fds.size(), 0) <= 0)
        return false;

    auto servedX = false;

    for (const auto& p : fds)
    {
        if (p.revents != 0)
        {
            FrameworkEventLoop::serveFd (p.fd);
            servedX = servedX || p.fd == X11Display::descriptor();
        }
    }

    return servedX;
}

void ClapLinuxEventLoop::paintPendingRepaints (bool xEventsServed)
{
    // A window asks for a repaint through its component, which our own windows
    // track, or through the X server (uncovered, mapped, a drawing finished);
    // menus and tooltips are the framework's, so those are always asked. A
    // window with nothing to draw costs nothing, but is asked only when needed:
    // asking counts as using its drawing buffer, which the framework drops
    // after a few seconds of nothing drawn.
    for (int i = 0; i < juce::ComponentPeer::getNumPeers(); ++i)
    {
        auto* peer = juce::ComponentPeer::getPeer (i);
        auto* tracker = ClapRepaintTracker::of (peer->getComponent());
        const auto requested = tracker != nullptr && tracker->takeRepaintRequest();

        if (xEventsServed || tracker == nullptr || requested)
            peer->performAnyPendingRepaintsNow();
    }
}

void ClapLinuxEventLoop::slowFrameTimers()
{
    // The framework's windows on Linux draw what was asked for on a frame timer
    // at the display's refresh rate (100 Hz where the display reports none),
    // which would wake the host that often with nothing to draw. Since every
    // callback paints what it made dirty, the frame timer is left only its
    // housekeeping and runs once a second. A window reads the rate from the
    // display list when it is created or moved; the framework may read the
    // list anew when the screens change, so it is set again on every callback.
    FrameworkDisplays::setRefreshRateOfEveryDisplay (frameTimerHz);
}
}
