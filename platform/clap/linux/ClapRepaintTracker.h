#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace solvane::clap
{
// Notes that a window asked for a repaint, so the event loop can paint it
// right after the host's callback that caused it rather than waiting for the
// framework's frame timer. It caches nothing; drawing goes on as if it were
// not there. Main thread only.
//
// The one place that leans on how the framework routes repaints. It offers no
// way to hear of a window's repaints or to ask a window whether any wait, so
// the tracker sits where every repaint passes: it is installed as the cached
// image of a component that has a window of its own. What we rely on, checked
// by tests/gui-clap/FrameworkRelianceTests.cpp:
//  - a repaint of the component, or of any child without a window of its own,
//    reaches the component's cached image (invalidate or invalidateAll)
//    before it reaches the window, and goes on to the window when that says
//    true;
//  - a window draws its own component directly, never through the cached
//    image's paint, so a cached image that caches nothing costs nothing there;
//  - the component owns and deletes its cached image.
class ClapRepaintTracker : public juce::CachedComponentImage
{
public:
    explicit ClapRepaintTracker (juce::Component& owner);

    // Gives the component a tracker of its own; the component owns it.
    static void installOn (juce::Component& component);

    // The tracker installed on the component, or nullptr.
    static ClapRepaintTracker* of (juce::Component& component);

    // Whether a repaint was asked for since the last call.
    bool takeRepaintRequest() noexcept;

    void paint (juce::Graphics& g) override;
    bool invalidateAll() override;
    bool invalidate (const juce::Rectangle<int>& area) override;
    void releaseResources() override {}

private:
    juce::Component& owner;
    bool repaintRequested = false;
};
}
