/*
 * Animates the credits strip upwards on a timer. resized puts the strip just below the view and
 * sizes it to the laid-out text. Each tick nudges the speed towards a target set by the mouse
 * state, then moves the strip, wrapping it to the bottom once it has fully left the top. The timer
 * runs only while the panel is inside a parent, checked whenever visibility or the hierarchy
 * changes.
 */
#include "AboutWindow.h"

namespace orbm
{
namespace
{
    // At 0.05 per tick, climbing from 0.5 to the fast limit takes 24 ticks, about 0.8 s at 33 ms.
    constexpr float speedStep = 0.05f;
    constexpr float fastSpeedLimit = 1.666f;
    constexpr int textMargin = 20;
}

AboutWindow::AboutWindow()
{
    scroller.setVisible (true);
    addAndMakeVisible (scroller);
}

void AboutWindow::mouseDown (const juce::MouseEvent& e)
{
    held = true;
    // A pop-up-menu press fast-forwards; any other button pauses.
    fastForward = e.mods.isPopupMenu();
}

void AboutWindow::mouseUp (const juce::MouseEvent&)
{
    held = false;
}

void AboutWindow::visibilityChanged()
{
    runWhileShown();
}

void AboutWindow::parentHierarchyChanged()
{
    runWhileShown();
}

void AboutWindow::runWhileShown()
{
    // The credits move only while the About sits in the modal: a closed About
    // wakes nobody. Every showing starts the strip from the bottom anyway.
    const auto* about = getParentComponent();
    // The grandparent check means the About itself has been placed in the overlay.
    const auto shown = isVisible() && about != nullptr && about->getParentComponent() != nullptr;

    if (shown && ! isTimerRunning())
        startTimer (tickMilliseconds);
    else if (! shown && isTimerRunning())
        stopTimer();
}

void AboutWindow::resized()
{
    const auto h = getHeight();
    // Leaves a 20-pixel margin on the right, never below zero width.
    const auto columnWidth = juce::jmax (0, getWidth() - textMargin);
    const auto textHeight = AboutScroller::layOut (scroller.text, (float) columnWidth).getHeight();

    // Every showing starts with the credits just below the visible area.
    scrollPosition = (float) h;
    scroller.setBounds (0, h, columnWidth, (int) (textHeight + (float) textMargin));
}

void AboutWindow::timerCallback()
{
    // Held pop-up button accelerates, another held button slows to a stop, and on release the
    // speed eases back to normalSpeed.
    if (held && fastForward)
    {
        if (speed < fastSpeedLimit)
            speed += speedStep;
    }
    else if (held)
    {
        if (speed > 0.0f)
            speed -= speedStep;
    }
    else if (speed < normalSpeed)
    {
        speed += speedStep;
    }
    else if (speed > normalSpeed)
    {
        speed -= speedStep;
    }

    scrollPosition -= speed;

    // Wraps only once the strip's bottom edge is above the window's top.
    if (scrollPosition < (float) -scroller.getHeight())
        scrollPosition = (float) getHeight();

    scroller.setBounds (0, (int) scrollPosition, scroller.getWidth(), scroller.getHeight());
    repaint();
}
}
