/*
 * Keeps the plug-in's descriptors in a map keyed by descriptor and its timers in a list, each with
 * its next due time. runOnce turns both into one poll call and then calls back for what is ready
 * and what is due. Calls that break the posix-fd or timer rules fail and only raise the misuse
 * count, so the loop goes on running.
 */
#include "HostEventLoop.h"

#include <algorithm>
#include <poll.h>

namespace solvane::host
{
bool HostEventLoop::registerFd (int fd, clap_posix_fd_flags_t flags)
{
    // A negative descriptor, empty flags or a descriptor already in the map are each refused; a
    // registered descriptor's flags change only through modifyFd.
    if (fd < 0 || flags == 0 || registeredFds.count (fd) != 0)
    {
        ++misuse;
        return false;
    }

    registeredFds[fd] = flags;
    return true;
}

bool HostEventLoop::modifyFd (int fd, clap_posix_fd_flags_t flags)
{
    const auto found = registeredFds.find (fd);

    if (found == registeredFds.end() || flags == 0)
    {
        ++misuse;
        return false;
    }

    found->second = flags;
    return true;
}

bool HostEventLoop::unregisterFd (int fd)
{
    if (registeredFds.erase (fd) == 0)
    {
        ++misuse;
        return false;
    }

    return true;
}

bool HostEventLoop::registerTimer (uint32_t periodMs, clap_id& timerId)
{
    // Hosts run timers no faster than they can; 0 would spin.
    const auto period = std::chrono::milliseconds (std::max<uint32_t> (periodMs, 1));
    // Ids count up from 1, one per call, so an id removed earlier is not handed out to the next
    // timer.
    timerId = nextTimerId++;
    // The first call comes one period from now, not at once.
    timers.push_back ({ timerId, period, Clock::now() + period });
    return true;
}

bool HostEventLoop::unregisterTimer (clap_id timerId)
{
    const auto found = std::find_if (timers.begin(), timers.end(), [timerId] (const Timer& t) { return t.id == timerId; });

    if (found == timers.end())
    {
        ++misuse;
        return false;
    }

    timers.erase (found);
    return true;
}

bool HostEventLoop::runOnce (int maxWaitMs, int hostFd,
                             const std::function<void (int, clap_posix_fd_flags_t)>& onFd,
                             const std::function<void (clap_id)>& onTimer)
{
    auto now = Clock::now();
    auto wait = std::chrono::milliseconds (std::max (0, maxWaitMs));

    // Rounded up: waking a fraction of a millisecond early finds no timer due
    // and comes straight back with a wait of 0, a second turn for nothing.
    for (const auto& t : timers)
        wait = std::min (wait, std::max (std::chrono::milliseconds (0),
                                         std::chrono::ceil<std::chrono::milliseconds> (t.due - now)));

    // The plug-in's descriptors come first, in map order, and the host's own descriptor last; the
    // host's readiness is only returned, never passed to onFd.
    std::vector<pollfd> polled;

    for (const auto& [fd, flags] : registeredFds)
    {
        short events = 0;

        if ((flags & CLAP_POSIX_FD_READ) != 0)   events |= POLLIN;
        if ((flags & CLAP_POSIX_FD_WRITE) != 0)  events |= POLLOUT;

        polled.push_back ({ fd, events, 0 });
    }

    if (hostFd >= 0)
        polled.push_back ({ hostFd, POLLIN, 0 });

    ::poll (polled.data(), (nfds_t) polled.size(), (int) wait.count());
    auto hostFdReady = false;

    for (const auto& p : polled)
    {
        if (p.fd == hostFd && p.revents != 0)
            hostFdReady = true;

        // The plug-in may have removed a descriptor in an earlier callback.
        if (p.fd == hostFd || p.revents == 0 || registeredFds.count (p.fd) == 0)
            continue;

        clap_posix_fd_flags_t flags = 0;

        if ((p.revents & POLLIN) != 0)                            flags |= CLAP_POSIX_FD_READ;
        if ((p.revents & POLLOUT) != 0)                           flags |= CLAP_POSIX_FD_WRITE;
        if ((p.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0)    flags |= CLAP_POSIX_FD_ERROR;

        onFd (p.fd, flags);
    }

    now = Clock::now();
    // Due ids are gathered first, and each timer is rescheduled from now rather than from its old
    // due time, so a late turn calls it once instead of catching up on every missed period.
    std::vector<clap_id> due;

    for (auto& t : timers)
    {
        if (t.due <= now)
        {
            due.push_back (t.id);
            t.due = now + t.period;
        }
    }

    // A timer callback may unregister another due timer, so each id is looked up again before its
    // callback runs.
    for (const auto id : due)
        if (std::any_of (timers.begin(), timers.end(), [id] (const Timer& t) { return t.id == id; }))
            onTimer (id);

    return hostFdReady;
}
}
