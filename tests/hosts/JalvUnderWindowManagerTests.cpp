// The LV2's editor in jalv's GTK window under a window manager, as on every
// desktop: jalv embeds the editor's X11 window in its own top-level window,
// and the window manager gives that one the keyboard. A click on a control
// gives it the keyboard, whatever had it before.

#include "EditorFocusSteps.h"
#include "HostPrograms.h"
#include "PrivateJackServer.h"
#include "PrivateXServer.h"
#include "editor/EditorTestSupport.h"
#include "gui-clap/WindowManager.h"

#include "ControlLayout.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

namespace host_test
{
namespace
{
    const char* const lv2Uri = "https://orbellinemachines.com/plugins/solvanePhaser";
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
    const auto editorSize = ControlLayout::editorBounds (newEditorScale);
    auto editor = X11WindowOfAnotherProgram::waitFor (editorSize.getWidth(), editorSize.getHeight(), 60.0, error);
    ASSERT_NE (editor, nullptr) << error << ". jalv said:\n" << jalv.output();
    expectEachClickGivesTheControlTheKeyboard (*editor);

    EXPECT_TRUE (jalv.isRunning()) << jalv.output();
}
}
