// The editor in our own CLAP host under a window manager, as on every
// desktop: the window manager decides which top-level window has the
// keyboard, and the editor's window is a child of the host's.

#include "GuiHostFixture.h"
#include "WindowManager.h"

#include "ClapParamId.h"

#include <X11/X.h>
#include <X11/keysym.h>

using namespace gui_clap_test;
using solvane::clap::paramIdFor;
namespace Layout = ControlLayout;

namespace
{
constexpr float scale = 0.666f;

juce::Point<int> centreOf (Layout::Index index)
{
    return Layout::boundsOf (Layout::controls[(size_t) index], scale).getCentre();
}

class UnderWindowManagerTest : public GuiHostTest
{
protected:
    void SetUp() override
    {
        GuiHostTest::SetUp();
        windowManager = std::make_unique<WindowManager>();
        ASSERT_TRUE (windowManager->isRunning()) << windowManager->failure();
    }

    void TearDown() override
    {
        host.reset();
        windowManager.reset();
    }

    // The parameter that the next Up key changes, or "" when none does.
    std::string changedByUp()
    {
        const auto before = host->sentParamEvents.size();
        window().tapKey (XK_Up);
        host->runUntil ([&] { return host->sentParamEvents.size() > before; }, 1500);
        host->run (100);

        std::string changed;

        for (size_t i = before; i < host->sentParamEvents.size(); ++i)
            for (const auto& row : Layout::controls)
                if (paramIdFor (row.parameterId) == host->sentParamEvents[i].id)
                    changed = row.parameterId;

        return changed;
    }

    std::unique_ptr<WindowManager> windowManager;
};
}

TEST_F (UnderWindowManagerTest, AClickGivesTheClickedControlTheKeyboardAndTheBarePanelTakesItAway)
{
    openEditor();
    host->run (500);

    // Below the stereo offset and feedback knobs, left of the mix slider.
    const auto barePanel = juce::Point<int> (140, 400) * scale;

    for (const auto& row : Layout::controls)
        ASSERT_FALSE (Layout::boundsOf (row, scale).contains (barePanel)) << row.parameterId;

    struct Step
    {
        const char* what;
        std::function<void()> act;
        const char* expected;
    };

    const Step steps[] {
        { "click feedback",      [&] { click (centreOf (Layout::feedback)); },    "feedback" },
        { "click max freq",      [&] { click (centreOf (Layout::maxFreq)); },     "max_freq" },
        { "Tab to min freq",     [&] { window().tapKey (XK_Tab); host->run (100); }, "min_freq" },
        { "click depth",         [&] { click (centreOf (Layout::depth)); },       "depth" },
        { "click feedback again", [&] { click (centreOf (Layout::feedback)); },   "feedback" },
        { "click output gain",   [&] { click (centreOf (Layout::gain)); },        "gain" },
        { "click the bare panel", [&] { click (barePanel); },                     "" },
        { "Tab from the panel",  [&] { window().tapKey (XK_Tab); host->run (100); }, "stereo_width" },
    };

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.what);
        step.act();
        host->run (150);
        EXPECT_EQ (changedByUp(), step.expected);
    }
}

TEST_F (UnderWindowManagerTest, ATooltipShowsOnHoverInAFreshWindow)
{
    openEditor();
    host->run (500);
    const auto windowsBefore = window().shownTopLevelWindowCount();

    // Nothing clicked: the pointer comes to rest on the sync switch.
    const auto sync = centreOf (Layout::lfoSync);
    window().movePointer (sync.x - 20, sync.y + 20);
    host->run (50);
    window().movePointer (sync.x, sync.y);

    EXPECT_TRUE (host->runUntil ([&] { return window().shownTopLevelWindowCount() == windowsBefore + 1; }, 3000))
        << "no tooltip";

    movePointerAway();
    EXPECT_TRUE (host->runUntil ([&] { return window().shownTopLevelWindowCount() == windowsBefore; }, 3000));
}
