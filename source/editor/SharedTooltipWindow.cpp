/*
 * The weak pointer keeps the tooltip window alive only while some caller holds it. Acquiring under
 * the lock returns the live window, or else makes a new translucent one with a 700 ms delay;
 * finding never creates one.
 */
#include "SharedTooltipWindow.h"

#include "EditorTooltipWindow.h"

namespace
{
    constexpr int delayBeforeTipMilliseconds = 700;

    juce::SpinLock sharedWindowLock;
    std::weak_ptr<juce::TooltipWindow> sharedWindow;
}

std::shared_ptr<juce::TooltipWindow> acquireSharedTooltipWindow()
{
    const juce::SpinLock::ScopedLockType lock (sharedWindowLock);

    if (auto window = sharedWindow.lock())
        return window;

    std::shared_ptr<juce::TooltipWindow> window = std::make_shared<EditorTooltipWindow> (delayBeforeTipMilliseconds);
    window->setOpaque (false);
    sharedWindow = window;
    return window;
}

std::shared_ptr<juce::TooltipWindow> findSharedTooltipWindow()
{
    const juce::SpinLock::ScopedLockType lock (sharedWindowLock);
    return sharedWindow.lock();
}
