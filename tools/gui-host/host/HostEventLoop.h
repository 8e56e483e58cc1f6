#pragma once

#include "ClapAbi.h"

#include <chrono>
#include <functional>
#include <map>
#include <vector>

namespace solvane::host
{
// The host's side of a plug-in's posix-fd and timer support: the descriptors
// and timers the plug-in registered, and one poll loop that waits on them (and
// on the host's own descriptor) and calls back on the thread that runs it.
class HostEventLoop
{
public:
    // The plug-in's calls. Registering a descriptor twice, or removing one or a
    // timer that is not registered, fails as CLAP says and counts as misuse.
    bool registerFd (int fd, clap_posix_fd_flags_t flags);
    bool modifyFd (int fd, clap_posix_fd_flags_t flags);
    bool unregisterFd (int fd);
    bool registerTimer (uint32_t periodMs, clap_id& timerId);
    bool unregisterTimer (clap_id timerId);

    const std::map<int, clap_posix_fd_flags_t>& fds() const noexcept    { return registeredFds; }
    size_t timerCount() const noexcept                                  { return timers.size(); }
    int misuseCount() const noexcept                                    { return misuse; }

    // Waits at most maxWaitMs for a descriptor to be ready (the plug-in's, or
    // the host's own) or a timer to be due, then calls back for each plug-in
    // descriptor that is ready and each timer that is due. True when the
    // host's own descriptor is readable.
    bool runOnce (int maxWaitMs, int hostFd,
                  const std::function<void (int fd, clap_posix_fd_flags_t flags)>& onFd,
                  const std::function<void (clap_id timerId)>& onTimer);

private:
    using Clock = std::chrono::steady_clock;

    struct Timer
    {
        clap_id id;
        std::chrono::milliseconds period;
        Clock::time_point due;
    };

    std::map<int, clap_posix_fd_flags_t> registeredFds;
    std::vector<Timer> timers;
    clap_id nextTimerId = 1;
    int misuse = 0;
};
}
