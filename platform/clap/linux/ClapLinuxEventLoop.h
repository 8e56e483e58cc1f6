#pragma once

#include "ClapEventLoopHost.h"
#include "FrameworkEventLoopAccess.h"

#include <atomic>
#include <memory>
#include <vector>

namespace solvane::clap
{
// The framework's message loop run by the host's event loop. On Linux a plug-in
// owns no event loop: while the editor is open, every file descriptor the
// framework waits on (its message queue, its X connection) is registered with
// the host's posix-fd support, and the host calls back when one is readable.
// Every callback ends by serving the events the X library has already read
// into its own queue and sending the framework's queued X requests out. A slow
// host timer does the rest: it serves whatever is ready but was not reported
// and registers descriptors the framework added on another thread. The
// framework's own timers (animations, repaints) arrive through its message
// queue's descriptor, so nothing here needs to tick fast. Every callback also
// paints what it made dirty, at once, so the framework's windows need no frame
// timer of their own waking the host many times a second; theirs is slowed to
// once a second. An idle editor wakes the host only when the framework has
// something to do. Main thread only.
class ClapLinuxEventLoop
{
public:
    explicit ClapLinuxEventLoop (const ClapEventLoopHost& host);
    ~ClapLinuxEventLoop();

    // Registers the descriptors and the timer with the host. False, with nothing
    // left registered, when the host cannot run them.
    bool attach();
    void detach();

    bool isAttached() const noexcept                { return attached; }

    void onFd (int fd);
    void onTimer (clap_id id);

    static constexpr uint32_t timerPeriodMs = 50;
    static constexpr double frameTimerHz = 1.0;

private:
    void fdCallbacksChanged();
    void registerCurrentFds();
    bool dispatchReadyFds();
    bool serveQueuedXEvents();
    static void paintPendingRepaints (bool xEventsServed);
    static void slowFrameTimers();

    const ClapEventLoopHost& host;
    std::vector<int> registeredFds;
    clap_id timerId = CLAP_INVALID_ID;
    bool attached = false;
    std::atomic<bool> fdsChangedElsewhere { false };
    std::unique_ptr<FrameworkEventLoop::FdListWatch> fdListWatch;
};
}
