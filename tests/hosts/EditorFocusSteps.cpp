/*
 * Drives a host's window holding the editor through a fixed series of clicks and a Tab, and after
 * each step finds the control that has the keyboard by pressing Up and comparing screenshots taken
 * before and after. changedByUp names the control whose bounds hold the most visibly differing
 * pixels. Those bounds come from ControlLayout at newEditorScale, so they only match an editor
 * shown at that size. The steps run in order on one editor, and each Up also leaves the control it
 * reached one step higher.
 */
#include "EditorFocusSteps.h"

#include "ControlLayout.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <X11/keysym.h>

#include <chrono>
#include <functional>
#include <thread>

namespace host_test
{
namespace
{
    namespace Layout = ControlLayout;
    using solvane::host::HostPicture;

    void pause (int milliseconds)
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (milliseconds));
    }

    int differingPixels (const HostPicture& before, const HostPicture& after, juce::Rectangle<int> area)
    {
        int count = 0;

        // The loops stop at whichever is smaller: the area or either picture. An area reaching
        // past a picture counts only the overlap, and an area wholly outside counts 0.
        for (int y = area.getY(); y < juce::jmin (area.getBottom(), before.height, after.height); ++y)
            for (int x = area.getX(); x < juce::jmin (area.getRight(), before.width, after.width); ++x)
                count += X11WindowOfAnotherProgram::differVisibly (before.at (x, y), after.at (x, y)) ? 1 : 0;

        return count;
    }

    juce::Point<int> centreOf (Layout::Index index)
    {
        return Layout::boundsOf (Layout::controls[(size_t) index], newEditorScale).getCentre();
    }

    // The control that the next Up key redraws with a new value, or "" when
    // none changes. The pointer is away and the value bubble, which may lie
    // over a neighbour, has gone before each picture is taken.
    std::string changedByUp (X11WindowOfAnotherProgram& editor)
    {
        constexpr int bubbleGoneMs = 2500;

        // The pointer is moved away first so a hover highlight does not show up as a change.
        editor.movePointerAway();
        pause (bubbleGoneMs);
        const auto before = editor.settledScreenshot (30, 150);
        editor.tapKey (XK_Up);
        pause (bubbleGoneMs);
        const auto after = editor.settledScreenshot (30, 150);

        std::string changed;
        int most = 0;

        // Ties keep the control that comes first in Layout::controls, because only a strictly
        // larger count replaces it. When no pixel differs, most stays 0 and the empty name is
        // returned.
        for (const auto& control : Layout::controls)
        {
            const auto count = differingPixels (before, after, Layout::boundsOf (control, newEditorScale));

            if (count > most)
            {
                most = count;
                changed = control.parameterId;
            }
        }

        return changed;
    }
}

void expectEachClickGivesTheControlTheKeyboard (X11WindowOfAnotherProgram& editor)
{
    // Waits for the editor's picture to settle before the first click. The picture itself is
    // discarded.
    editor.settledScreenshot (30, 150);

    struct Step
    {
        const char* what;
        std::function<void()> act;
        const char* expected;
    };

    const auto clickOn = [&] (Layout::Index index) { const auto at = centreOf (index); editor.click (at.x, at.y); };

    // Feedback is clicked a second time after other controls have had the keyboard, so this step
    // checks that a control can take the keyboard back.
    const Step steps[] {
        { "click feedback",       [&] { clickOn (Layout::feedback); },  "feedback" },
        { "click max freq",       [&] { clickOn (Layout::maxFreq); },   "max_freq" },
        { "Tab to min freq",      [&] { editor.tapKey (XK_Tab); },      "min_freq" },
        { "click depth",          [&] { clickOn (Layout::depth); },     "depth" },
        { "click feedback again", [&] { clickOn (Layout::feedback); },  "feedback" },
        { "click output gain",    [&] { clickOn (Layout::gain); },      "gain" },
    };

    for (const auto& step : steps)
    {
        // Labels any failure below with this step's description.
        SCOPED_TRACE (step.what);
        step.act();
        // Gives the click or Tab time to take effect before changedByUp moves the pointer away.
        pause (300);
        EXPECT_EQ (changedByUp (editor), step.expected);
    }
}
}
