#pragma once

#include "ClapAbi.h"
#include "ClapEventLoopHost.h"

namespace solvane::clap
{
// The editor's event loop on Windows, which is the host's: the framework's
// windows and its message queue (a hidden window of its own) receive their
// messages from the message loop of the thread that made them, the host's
// main thread. So there is nothing to register and nothing to serve; the
// posix-fd and timer callbacks never come.
class ClapWin32MessageLoop
{
public:
    explicit ClapWin32MessageLoop (const ClapEventLoopHost&) {}

    bool attach()                       { attached = true; return true; }
    void detach()                       { attached = false; }
    bool isAttached() const noexcept    { return attached; }

    void onFd (int)                     {}
    void onTimer (clap_id)              {}

private:
    bool attached = false;
};
}
