// The stand-alone application's window, driven with the X server's pointer
// as a user drives it: what it shows once its menus have closed.

#include "HostPrograms.h"
#include "X11WindowOfAnotherProgram.h"
#include "XServerWithoutSharedMemory.h"
#include "editor/EditorTestSupport.h"

#include "ControlLayout.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace host_test
{
namespace
{
    namespace Layout = ControlLayout;
    using solvane::host::HostPicture;
    using Areas = std::vector<juce::Rectangle<int>>;

    // The editor's size in a new stand-alone application.
    constexpr float scale = 0.666f;

    void pause (int milliseconds)
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (milliseconds));
    }

    // The window's other top-level windows once they pass a test, or as they are after three seconds.
    Areas waitForOthers (const X11WindowOfAnotherProgram& window, const std::function<bool (const Areas&)>& ready)
    {
        auto others = window.otherTopLevelWindows();

        for (int i = 0; i < 60 && ! ready (others); ++i)
        {
            pause (50);
            others = window.otherTopLevelWindows();
        }

        return others;
    }
}

// On a server without a window manager: the window's menu closes and the
// settings window opens in the same step, from a posted message rather than
// from the X input itself. The window must repaint where the menu was
// without waiting for the user's next input.
TEST (StandaloneWindowTest, TheClosedMenuLeavesNoPictureBehindWhileTheAudioSettingsAreOpen)
{
    XServerWithoutSharedMemory x;
    ASSERT_TRUE (x.failure().empty()) << x.failure();

    editor_test::TemporaryHome home;
    BackgroundProgram standalone ({ SOLVANE_STANDALONE_PATH },
                                  { { "HOME", home.home.getFullPathName().toStdString() }, { "DISPLAY", x.displayName() } });

    std::string error;
    auto window = X11WindowOfAnotherProgram::waitForTopLevel (30.0, error, x.displayName());
    ASSERT_NE (window, nullptr) << error << ". It said:\n" << standalone.output();

    // The editor fills the window below its title bar (and a notice), inside a thin border.
    const auto editorSize = Layout::editorBounds (scale);
    const auto border = (window->getWidth() - editorSize.getWidth()) / 2;
    const auto editorArea = editorSize.withPosition (border, window->getHeight() - border - editorSize.getHeight());
    ASSERT_GE (border, 0);
    ASSERT_GT (editorArea.getY(), 20) << "a title bar above the editor";

    window->movePointerAway();
    pause (500);
    const auto before = window->settledScreenshot (20, 100);

    // The panel's "Options" opens its menu, inside the editor.
    const auto panelOptions = Layout::optionsBounds (scale).getCentre() + editorArea.getPosition();
    window->click (panelOptions.x, panelOptions.y);
    pause (300);
    ASSERT_NE (window->settledScreenshot (20, 100).pixels, before.pixels) << "the panel's menu";
    ASSERT_TRUE (window->otherTopLevelWindows().empty());

    // The window's "Audio/MIDI…" button, at the left of its title bar,
    // closes that menu and opens its own, a window of its own.
    window->click (38, 13);
    const auto menus = waitForOthers (*window, [] (const Areas& others) { return others.size() == 1; });
    ASSERT_EQ (menus.size(), 1u) << "the window's menu";
    const auto menu = menus.front();

    // Its first item, "Audio/MIDI Settings...", lit once the pointer has
    // moved onto it and rested, opens the settings in a window of their own.
    const auto firstItem = menu.getPosition() + juce::Point<int> (30, 10);
    const auto settingsOpen = [&] (const Areas& others) { return others.size() == 1 && others.front() != menu; };
    Areas dialogs;

    for (int attempt = 0; attempt < 3 && ! settingsOpen (dialogs); ++attempt)
    {
        window->movePointer (firstItem.x - 10, firstItem.y);
        pause (100);
        window->movePointer (firstItem.x, firstItem.y);
        pause (400);
        window->click (firstItem.x, firstItem.y);
        dialogs = waitForOthers (*window, settingsOpen);
    }

    ASSERT_TRUE (settingsOpen (dialogs)) << "the settings window";
    const auto settings = dialogs.front();

    // No further input: the pointer rests where the item was.
    pause (1500);
    const auto after = window->settledScreenshot (20, 100);
    ASSERT_EQ (after.width, before.width);
    ASSERT_EQ (after.height, before.height);

    // Where the menu lay over the panel, the window shows the panel as
    // before; where the settings window lies over it, the server shows nothing
    // of the window.
    const auto area = menu.getIntersection (editorArea);
    int stale = 0, compared = 0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int px = area.getX(); px < area.getRight(); ++px)
            if (! settings.contains (px, y))
            {
                ++compared;
                stale += X11WindowOfAnotherProgram::differVisibly (before.at (px, y), after.at (px, y)) ? 1 : 0;
            }

    EXPECT_GT (compared, 500) << "menu " << menu.toString() << ", settings " << settings.toString();
    EXPECT_LT (stale, compared / 100 + 1) << stale << " of " << compared << " pixels still show the menu";

    EXPECT_TRUE (standalone.isRunning()) << standalone.output();
}
}
