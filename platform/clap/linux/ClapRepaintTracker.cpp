#include "ClapRepaintTracker.h"

namespace solvane::clap
{
ClapRepaintTracker::ClapRepaintTracker (juce::Component& c) : owner (c) {}

void ClapRepaintTracker::installOn (juce::Component& component)
{
    component.setCachedComponentImage (new ClapRepaintTracker (component));
}

ClapRepaintTracker* ClapRepaintTracker::of (juce::Component& component)
{
    return dynamic_cast<ClapRepaintTracker*> (component.getCachedComponentImage());
}

bool ClapRepaintTracker::takeRepaintRequest() noexcept
{
    return std::exchange (repaintRequested, false);
}

void ClapRepaintTracker::paint (juce::Graphics& g)
{
    // Only reached when the component is drawn inside another one; a window's
    // own component is drawn by its window directly.
    owner.paintEntireComponent (g, false);
}

bool ClapRepaintTracker::invalidateAll()
{
    repaintRequested = true;
    return true;
}

bool ClapRepaintTracker::invalidate (const juce::Rectangle<int>&)
{
    repaintRequested = true;
    return true;
}
}
