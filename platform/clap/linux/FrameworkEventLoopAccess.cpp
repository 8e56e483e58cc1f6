/*
 * Passes calls straight to the framework's internal Linux loop, which lists its descriptors, runs
 * one descriptor's callback, and relays changes of that list to a stored function through a
 * listener that lives as long as the watch.
 */
#include "FrameworkEventLoopAccess.h"

#include <juce_events/juce_events.h>

// The framework's own header, not part of its public interface; later versions
// of the framework keep it under the second name.
#if __has_include (<juce_events/native/juce_linux_EventLoopInternal.h>)
 #include <juce_events/native/juce_linux_EventLoopInternal.h>
#else
 #include <juce_events/native/juce_EventLoopInternal_linux.h>
#endif

namespace solvane::clap::FrameworkEventLoop
{
std::vector<int> registeredFds()
{
    return juce::LinuxEventLoopInternal::getRegisteredFds();
}

void serveFd (int fd)
{
    juce::LinuxEventLoopInternal::invokeEventLoopCallbackForFd (fd);
}

// Defined here only, so that code using the watch needs none of the framework's internal types; it
// turns the framework's listener call into the stored function.
struct FdListWatch::Listener final : juce::LinuxEventLoopInternal::Listener
{
    explicit Listener (std::function<void()> f) : onChange (std::move (f)) {}

    void fdCallbacksChanged() override
    {
        onChange();
    }

    std::function<void()> onChange;
};

FdListWatch::FdListWatch (std::function<void()> onChange)
    : listener (std::make_unique<Listener> (std::move (onChange)))
{
    juce::LinuxEventLoopInternal::registerLinuxEventLoopListener (*listener);
}

// Deregisters while the listener still exists, so the framework cannot call into one already freed
// when the member is destroyed after this body.
FdListWatch::~FdListWatch()
{
    juce::LinuxEventLoopInternal::deregisterLinuxEventLoopListener (*listener);
}
}
