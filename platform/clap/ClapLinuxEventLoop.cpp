#include "ClapLinuxEventLoop.h"

#include "ClapX11Display.h"

#include <algorithm>
#include <poll.h>

namespace solvane::clap
{
ClapLinuxEventLoop::ClapLinuxEventLoop (const ClapHostExtensions& h) : host (h) {}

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
    juce::LinuxEventLoopInternal::registerLinuxEventLoopListener (*this);
    registerCurrentFds();
    return true;
}

void ClapLinuxEventLoop::detach()
{
    if (! attached)
        return;

    juce::LinuxEventLoopInternal::deregisterLinuxEventLoopListener (*this);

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

    auto current = juce::LinuxEventLoopInternal::getRegisteredFds();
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

    juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (fd);
    serveQueuedXEvents();
    X11Display::flush();
}

void ClapLinuxEventLoop::onTimer (clap_id id)
{
    if (! attached || id != timerId)
        return;

    if (fdsChangedElsewhere.exchange (false))
        registerCurrentFds();

    dispatchReadyFds();
    serveQueuedXEvents();
    X11Display::flush();
}

void ClapLinuxEventLoop::serveQueuedXEvents()
{
    // The X library may hold events it read while waiting for a reply; its
    // descriptor shows nothing for those. They are served after everything
    // the plug-in does on the host's behalf, so nothing waits for the timer.
    if (! X11Display::hasQueuedEvents())
        return;

    if (const auto display = X11Display::descriptor(); display >= 0)
        juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (display);
}

void ClapLinuxEventLoop::dispatchReadyFds()
{
    std::vector<pollfd> fds;

    for (const auto fd : juce::LinuxEventLoopInternal::getRegisteredFds())
        fds.push_back ({ fd, POLLIN, 0 });

    if (fds.empty() || ::poll (fds.data(), (nfds_t) fds.size(), 0) <= 0)
        return;

    for (const auto& p : fds)
        if (p.revents != 0)
            juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (p.fd);
}
}
