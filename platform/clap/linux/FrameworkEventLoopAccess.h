#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace solvane::clap::FrameworkEventLoop
{
// The one place that reaches into the framework's Linux message loop. The
// framework offers plug-ins no public way to list the descriptors its loop
// waits on, to run the callback of one of them, or to hear when that list
// changes; its own plug-in wrappers use a header it keeps for itself. We need
// all three because the host, not the framework, runs the loop in a plug-in.
// What we rely on, checked by tests/gui-clap/FrameworkRelianceTests.cpp:
//  - the list holds every descriptor registered through the framework's public
//    LinuxEventLoop::registerFdCallback, its message queue's and, once it is
//    connected, its X connection's among them;
//  - serving the X connection's descriptor reads and handles every X event
//    waiting, those the X library already holds in its queue included;
//  - a change of the list is reported at once, on the thread that made it.
// Main thread only, unless said otherwise.

// The descriptors the framework's loop waits on, in no particular order.
std::vector<int> registeredFds();

// Runs what the framework's own loop runs when the descriptor is readable;
// nothing for a descriptor it does not know.
void serveFd (int fd);

// While it exists, calls back whenever the framework adds or removes a
// descriptor, on whichever thread did so.
class FdListWatch
{
public:
    explicit FdListWatch (std::function<void()> onChange);
    ~FdListWatch();

    FdListWatch (const FdListWatch&) = delete;
    FdListWatch& operator= (const FdListWatch&) = delete;

private:
    struct Listener;
    std::unique_ptr<Listener> listener;
};
}
