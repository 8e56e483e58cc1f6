#pragma once

#include "ClapAbi.h"

namespace solvane::clap
{
// What the editor's event loop needs of the host on Linux: a loop of the
// host's own that watches our file descriptors and runs our timer.
class ClapEventLoopHost
{
public:
    virtual ~ClapEventLoopHost() = default;

    // Whether the host can run the plug-in's file descriptors and timers in its
    // own event loop; without both, the editor cannot run inside this host.
    virtual bool canRunEventLoop() const = 0;
    virtual bool registerFd (int fd, clap_posix_fd_flags_t flags) const = 0;
    virtual bool unregisterFd (int fd) const = 0;
    virtual bool registerTimer (uint32_t periodMs, clap_id& timerId) const = 0;
    virtual bool unregisterTimer (clap_id timerId) const = 0;
};
}
