// The LV2's editor in jalv's GTK window under a window manager, as on every
// desktop: jalv embeds the editor's X11 window in its own top-level window,
// and the window manager gives that one the keyboard. A click on a control
// gives it the keyboard, whatever had it before.

#include "HostPrograms.h"
#include "PrivateJackServer.h"
#include "PrivateXServer.h"
#include "X11WindowOfAnotherProgram.h"
#include "editor/EditorTestSupport.h"
#include "gui-clap/WindowManager.h"

#include "ControlLayout.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <X11/keysym.h>

#include <chrono>
#include <thread>

namespace host_test
{
namespace
{
    namespace Layout = ControlLayout;
    using solvane::host::HostPicture;

    const char* const lv2Uri = "https://orbellinemachines.com/plugins/solvanePhaser";

    // The editor's size when it opens in a new instance.
    constexpr float scale = 0.666f;

    void pause (int milliseconds)
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (milliseconds));
    }

    bool differVisibly (uint32_t a, uint32_t b)
    {
        for (int shift = 0; shift < 24; shift += 8)
            if (std::abs ((int) ((a >> shift) & 0xffu) - (int) ((b >> shift) & 0xffu)) > 12)
                return true;

        return false;
    }

    int differingPixels (const HostPicture& before, const HostPicture& after, juce::Rectangle<int> area)
    {
        int count = 0;

        for (int y = area.getY(); y < juce::jmin (area.getBottom(), before.height, after.height); ++y)
            for (int x = area.getX(); x < juce::jmin (area.getRight(), before.width, after.width); ++x)
                count += differVisibly (before.at (x, y), after.at (x, y)) ? 1 : 0;

        return count;
    }

    // The window's picture once it has stopped changing (jalv runs the
    // editor from its own timer, so a change shows a little later).
    HostPicture settledPicture (const X11WindowOfAnotherProgram& editor)
    {
        auto last = editor.screenshot();

        for (int i = 0; i < 30; ++i)
        {
            pause (150);
            auto next = editor.screenshot();

            if (next.pixels == last.pixels)
                break;

            last = std::move (next);
        }

        return last;
    }

    juce::Point<int> centreOf (Layout::Index index)
    {
        return Layout::boundsOf (Layout::controls[(size_t) index], scale).getCentre();
    }

    // The control that the next Up key redraws with a new value, or "" when
    // none changes. The pointer is away and the value bubble, which may lie
    // over a neighbour, has gone before each picture is taken.
    std::string changedByUp (X11WindowOfAnotherProgram& editor)
    {
        constexpr int bubbleGoneMs = 2500;

        editor.movePointerAway();
        pause (bubbleGoneMs);
        const auto before = settledPicture (editor);
        editor.tapKey (XK_Up);
        pause (bubbleGoneMs);
        const auto after = settledPicture (editor);

        std::string changed;
        int most = 0;

        for (const auto& control : Layout::controls)
        {
            const auto count = differingPixels (before, after, Layout::boundsOf (control, scale));

            if (count > most)
            {
                most = count;
                changed = control.parameterId;
            }
        }

        return changed;
    }
}

TEST (JackHosts, InJalvUnderAWindowManagerAClickGivesTheClickedControlTheKeyboard)
{
    const auto missing = missingProgramMessage ("jalv.gtk3", "jalv");
    ASSERT_TRUE (missing.empty()) << missing;

    auto& x = gui_clap_test::PrivateXServer::get();
    ASSERT_TRUE (x.isRunning()) << x.failure() << " (Debian package xvfb)";

    gui_clap_test::WindowManager windowManager;
    ASSERT_TRUE (windowManager.isRunning()) << windowManager.failure();

    PrivateJackServer jack;
    ASSERT_TRUE (jack.failure().empty()) << jack.failure();

    editor_test::TemporaryHome home;
    auto environment = jack.environment();
    environment.emplace_back ("LV2_PATH", juce::File (SOLVANE_LV2_BUNDLE_PATH).getParentDirectory().getFullPathName().toStdString());
    environment.emplace_back ("NO_AT_BRIDGE", "1");

    BackgroundProgram jalv ({ "jalv.gtk3", lv2Uri }, environment);

    std::string error;
    const auto editorSize = Layout::editorBounds (scale);
    auto editor = X11WindowOfAnotherProgram::waitFor (editorSize.getWidth(), editorSize.getHeight(), 60.0, error);
    ASSERT_NE (editor, nullptr) << error << ". jalv said:\n" << jalv.output();
    settledPicture (*editor);

    struct Step
    {
        const char* what;
        std::function<void()> act;
        const char* expected;
    };

    const auto clickOn = [&] (Layout::Index index) { const auto at = centreOf (index); editor->click (at.x, at.y); };

    const Step steps[] {
        { "click feedback",       [&] { clickOn (Layout::feedback); },  "feedback" },
        { "click max freq",       [&] { clickOn (Layout::maxFreq); },   "max_freq" },
        { "Tab to min freq",      [&] { editor->tapKey (XK_Tab); },     "min_freq" },
        { "click depth",          [&] { clickOn (Layout::depth); },     "depth" },
        { "click feedback again", [&] { clickOn (Layout::feedback); },  "feedback" },
        { "click output gain",    [&] { clickOn (Layout::gain); },      "gain" },
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.what);
        step.act();
        pause (300);
        EXPECT_EQ (changedByUp (*editor), step.expected);
    }

    EXPECT_TRUE (jalv.isRunning()) << jalv.output();
}
}
