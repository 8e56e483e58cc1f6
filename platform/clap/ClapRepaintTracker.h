#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace solvane::clap
{
// Notes that a window asked for a repaint, so the event loop can paint it
// right after the host's callback that caused it rather than waiting for the
// framework's frame timer. Installed as the cached image of a component that
// has a window of its own: every repaint of the component or of any child
// passes through it on its way to the window. It caches nothing; drawing goes
// on as if it were not there. Main thread only.
class ClapRepaintTracker : public juce::CachedComponentImage
{
public:
    explicit ClapRepaintTracker (juce::Component& owner);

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
