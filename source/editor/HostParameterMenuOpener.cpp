/*
 * Watches controls for a popup-menu click and hands the host the clicked control's parameter id
 * and position. It listens to each watched control and its children, and on such a click it
 * fetches the show-menu callback at that moment.
 */
#include "HostParameterMenuOpener.h"

HostParameterMenuOpener::HostParameterMenuOpener (std::function<ShowMenu()> g) : getShowMenu (std::move (g)) {}

HostParameterMenuOpener::~HostParameterMenuOpener()
{
    // SafePointers skip controls that are already deleted; live ones must drop this listener
    // before it goes away.
    for (auto& w : watched)
        if (w.control != nullptr)
            w.control->removeMouseListener (this);
}

void HostParameterMenuOpener::watch (juce::Component& control, const juce::String& parameterId)
{
    control.addMouseListener (this, true);
    watched.push_back ({ &control, parameterId });
}

void HostParameterMenuOpener::mouseDown (const juce::MouseEvent& e)
{
    if (! e.mods.isPopupMenu())
        return;

    const auto showMenu = getShowMenu != nullptr ? getShowMenu() : ShowMenu();

    if (showMenu == nullptr)
        return;

    for (const auto& w : watched)
    {
        // A click on a child of a watched control counts for that control, and the first match in
        // watch order wins.
        if (w.control == nullptr || (e.eventComponent != w.control && ! w.control->isParentOf (e.eventComponent)))
            continue;

        // The host places its menu in the plug-in window's pixels.
        auto* window = w.control->getTopLevelComponent();
        // The position is taken in the top-level window and multiplied by its scale factor: at
        // scale 2, a click at (10, 20) is reported as (20, 40).
        const auto inWindow = e.getEventRelativeTo (window).position * window->getDesktopScaleFactor();
        showMenu (w.parameterId, inWindow.roundToInt());
        return;
    }
}
