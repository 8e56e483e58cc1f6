// The plug-in's own editor in Ardour's GUI, under a window manager, as a user
// meets it: ardour7-lua prepares a session on the "None (Dummy)" backend with
// the plug-in on a track and its editor's window marked open, the way Ardour
// saves a session whose plug-in window was left open; Ardour then opens the
// session and the editor, and the test works both Ardour's windows with the
// pointer and keyboard (XTest) and reads what Ardour saved.

#include "ArdourSessionFiles.h"
#include "EditorFocusSteps.h"
#include "HostPrograms.h"
#include "PrivateXServer.h"
#include "X11WindowOfAnotherProgram.h"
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

    const char* const sessionName = "windows";

    void pause (int milliseconds)
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (milliseconds));
    }

    // A user's Ardour settings after the first-start dialogs, with the dummy
    // backend chosen in the audio setup and "Autostart" on: Ardour then opens
    // a session without asking anything.
    const char* const ardourConfig = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<Ardour>
  <Config>
    <Option name="try-autostart-engine" value="1"/>
    <Option name="hide-dummy-backend" value="0"/>
  </Config>
  <Extra>
    <AudioMIDISetup>
      <EngineStates>
        <State backend="None (Dummy)" driver="Normal Speed" device="Silence" input-device="" output-device="" sample-rate="48000" buffer-size="256" n-periods="0" input-latency="0" output-latency="0" lm-input="" lm-output="" active="1" use-buffered-io="0" midi-option="" lru="1">
          <MIDIDevices/>
        </State>
      </EngineStates>
    </AudioMIDISetup>
  </Extra>
</Ardour>
)xml";

    // One automation list of the plug-in in a saved session, its values in time order.
    struct Lane
    {
        juce::String state;
        std::vector<double> values;
    };

    juce::XmlElement* pluginIn (juce::XmlElement& session, const juce::String& type)
    {
        for (auto* routes : session.getChildWithTagNameIterator ("Routes"))
            for (auto* route : routes->getChildWithTagNameIterator ("Route"))
                for (auto* processor : route->getChildWithTagNameIterator ("Processor"))
                    if (processor->getStringAttribute ("type") == type)
                        return processor;

        return nullptr;
    }

    Lane laneOf (juce::XmlElement& plugin, int parameterIndex)
    {
        Lane lane;

        if (auto* automation = plugin.getChildByName ("Automation"))
            for (auto* list : automation->getChildWithTagNameIterator ("AutomationList"))
                if (list->getStringAttribute ("automation-id") == "parameter-" + juce::String (parameterIndex))
                {
                    lane.state = list->getStringAttribute ("state");

                    if (auto* events = list->getChildByName ("events"))
                        for (const auto& line : juce::StringArray::fromLines (events->getAllSubText()))
                            if (line.trim().isNotEmpty())
                                lane.values.push_back (line.fromFirstOccurrenceOf (" ", false, false).getDoubleValue());
                }

        return lane;
    }

    double controllableValue (juce::XmlElement& plugin, const juce::String& symbol)
    {
        for (auto* control : plugin.getChildWithTagNameIterator ("Controllable"))
            if (control->getStringAttribute ("symbol") == symbol)
                return control->getDoubleAttribute ("value");

        return std::nan ("");
    }

    std::string listed (const std::vector<double>& values)
    {
        std::string text;

        for (auto v : values)
            text += std::to_string (v) + " ";

        return text;
    }
}

class ArdourSessionWindows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (findProgram ("ardour").empty() || findProgram ("ardour7-lua").empty())
            GTEST_SKIP() << "Ardour's GUI (ardour) or ardour7-lua is not installed (Debian package ardour)";

        auto& x = gui_clap_test::PrivateXServer::get();
        ASSERT_TRUE (x.isRunning()) << x.failure() << " (Debian package xvfb)";

        folder = juce::File::createTempFile ("solvane-ardour-windows");
        home = folder.getChildFile ("home");
        home.getChildFile (".config/ardour7").createDirectory();
        home.getChildFile (".config/ardour7/.a7").create();    // the first-start dialogs were seen
        home.getChildFile (".config/ardour7/config").replaceWithText (ardourConfig);
        home.getChildFile (".vst3").createDirectory();
        juce::File (SOLVANE_VST3_BUNDLE_PATH).createSymbolicLink (home.getChildFile (".vst3/solvanePhaser.vst3"), true);

        environment = { { "HOME", home.getFullPathName().toStdString() },
                        { "LV2_PATH", juce::File (SOLVANE_LV2_BUNDLE_PATH).getParentDirectory().getFullPathName().toStdString()
                                      + ":/usr/lib/lv2" },
                        { "NO_AT_BRIDGE", "1" } };
        session = folder.getChildFile (sessionName);
    }

    void TearDown() override
    {
        ardour.reset();

        if (HasFailure())
            std::cout << "Ardour session kept in " << folder.getFullPathName() << "\n";
        else
            folder.deleteRecursively();
    }

    // Ardour scans VST3 plug-ins with this tool and keeps what it found in a
    // cache that the sessions read.
    void scanVst3()
    {
        auto scanEnvironment = environment;
        scanEnvironment.emplace_back ("LD_LIBRARY_PATH", "/usr/lib/ardour7");
        const auto scan = runProgram ({ "/usr/lib/ardour7/ardour-vst3-scanner",
                                        home.getChildFile (".vst3/solvanePhaser.vst3").getFullPathName().toStdString() },
                                      scanEnvironment, 60);
        ASSERT_EQ (scan.exitCode, 0) << describe (scan);
    }

    // A session with a stereo track "t" and the plug-in on it, made by
    // ardour7-lua; `more` is Lua run with the inserted plug-in in `p` before
    // the session is saved. The plug-in's window is then marked open in the
    // session, at (x, y) on the screen.
    void prepareSession (const std::string& pluginName, const std::string& pluginType, const std::string& more, int x, int y)
    {
        const auto script = folder.getChildFile ("prepare.lua");
        script.replaceWithText (std::string (R"lua(
            ARDOUR.config ():set_hide_dummy_backend (false)
            local backend = AudioEngine:set_backend ("None (Dummy)", "", "")
            assert (backend, "no dummy backend")
            backend:set_driver ("Normal Speed")
            backend:set_sample_rate (48000)
            backend:set_buffer_size (256)
            assert (AudioEngine:start (false) == 0, "the engine did not start")
            local s = create_session (")lua") + session.getFullPathName().toStdString() + "\", \"" + sessionName + R"lua(", 48000)
            assert (s, "no session")
            local t = s:new_audio_track (2, 2, nil, 1, "t", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true):front ()
            local p = ARDOUR.LuaAPI.new_plugin (s, ")lua" + pluginName + "\", ARDOUR.PluginType." + pluginType + R"lua(, "")
            assert (not p:isnil (), "the plug-in was not found")
            assert (t:add_processor_by_index (p, 0, nil, true) == 0, "the plug-in was not inserted")
            local function control (i)
                return p:to_automatable ():automation_control (Evoral.Parameter (ARDOUR.AutomationType.PluginAutomation, 0, i), true)
            end
        )lua" + more + R"lua(
            print (string.format ("window=P-%s-%s", t:to_stateful ():id ():to_s (), p:to_stateful ():id ():to_s ()))
            s:save_state ("", false, false, false, false, false)
            close_session ()
        )lua");

        const auto run = runProgram ({ "ardour7-lua", script.getFullPathName().toStdString() }, environment, 120);
        ASSERT_EQ (run.exitCode, 0) << describe (run);
        const auto windowName = juce::String (run.output).fromFirstOccurrenceOf ("window=", false, false).upToFirstOccurrenceOf ("\n", false, false).trim();
        ASSERT_TRUE (windowName.startsWith ("P-")) << describe (run);

        // Ardour keeps the state of a session's windows in the session's
        // extra UI settings, and opens those marked visible with the session.
        const auto file = sessionFile();
        auto text = file.loadFileAsString();
        ASSERT_FALSE (text.contains ("<Extra>")) << "the new session has extra settings already";
        ASSERT_TRUE (text.contains ("</Session>"));
        text = text.replace ("</Session>", "  <Extra><UI><Window name=\"" + windowName + "\" visible=\"1\" x-off=\"" + juce::String (x)
                                               + "\" y-off=\"" + juce::String (y) + "\" x-size=\"793\" y-size=\"322\" custom-ui=\"1\"/></UI></Extra>\n</Session>");
        ASSERT_TRUE (file.replaceWithText (text));
    }

    // Opens the session in Ardour's GUI and waits for the main window and the
    // plug-in's editor.
    void openInArdour()
    {
        ardour = std::make_unique<BackgroundProgram> (std::vector<std::string> { "ardour", session.getFullPathName().toStdString() },
                                                      environment);
        std::string error;
        mainWindow = X11WindowOfAnotherProgram::waitForTitled (std::string (sessionName) + " - Ardour", 60.0, error);
        ASSERT_NE (mainWindow, nullptr) << error << ". Ardour said:\n" << ardour->output();

        const auto editorSize = Layout::editorBounds (newEditorScale);
        editor = X11WindowOfAnotherProgram::waitFor (editorSize.getWidth(), editorSize.getHeight(), 30.0, error);
        ASSERT_NE (editor, nullptr) << error << ". Ardour said:\n" << ardour->output();
        pause (1000);
    }

    juce::File sessionFile() const
    {
        return session.getChildFile (juce::String (sessionName) + ".ardour");
    }

    // Ctrl+S in Ardour's main window; the session file once it is written.
    std::unique_ptr<juce::XmlElement> saveAndRead()
    {
        const auto before = sessionFile().getLastModificationTime();
        mainWindow->activate();
        pause (500);
        mainWindow->tapKeyWithControl (XK_s);

        for (int i = 0; i < 100 && sessionFile().getLastModificationTime() == before; ++i)
            pause (100);

        pause (1000);
        return juce::parseXML (sessionFile());
    }

    juce::File folder, home, session;
    Environment environment;
    std::unique_ptr<BackgroundProgram> ardour;
    std::unique_ptr<X11WindowOfAnotherProgram> mainWindow, editor;
};

// Moves in the LV2's own editor reach Ardour's controls and are recorded in
// its automation lanes, in the panel's units, in Touch and in Write mode.
TEST_F (ArdourSessionWindows, Lv2EditorMovesAreRecordedAsAutomationInPanelUnits)
{
    gui_clap_test::WindowManager windowManager;
    ASSERT_TRUE (windowManager.isRunning()) << windowManager.failure();

    // Feedback (port 3) and depth (port 9) get lanes in Touch; the stereo
    // offset (port 4) has no automation.
    ASSERT_NO_FATAL_FAILURE (prepareSession ("https://orbellinemachines.com/plugins/solvanePhaser", "LV2",
                                             "control (3):set_automation_state (ARDOUR.AutoState.Touch)\n"
                                             "control (9):set_automation_state (ARDOUR.AutoState.Touch)\n",
                                             650, 420));
    ASSERT_NO_FATAL_FAILURE (openInArdour());

    // The depth lane, the second one under the track in the editor, is
    // switched to Write from its mode menu (the menu opens with the current
    // mode, Touch, under the pointer; Write is the entry above it).
    mainWindow->click (180, 506);
    pause (700);
    mainWindow->tapKey (XK_Up);
    pause (200);
    mainWindow->tapKey (XK_Return);
    pause (500);

    // Rolling, the user turns feedback up, depth down and the stereo offset up.
    mainWindow->activate();
    pause (500);
    mainWindow->tapKey (XK_space);
    pause (1000);

    const auto centreOf = [] (Layout::Index index) { return Layout::boundsOf (Layout::controls[(size_t) index], newEditorScale).getCentre(); };
    const auto feedback = centreOf (Layout::feedback), depth = centreOf (Layout::depth), offset = centreOf (Layout::stereoWidth);
    editor->drag (feedback.x, feedback.y, 0, -40);
    pause (300);
    editor->drag (depth.x, depth.y, 0, 40);
    pause (300);
    editor->drag (offset.x, offset.y, 0, -40);
    pause (1000);

    mainWindow->activate();
    pause (500);
    mainWindow->tapKey (XK_space);
    pause (1000);

    const auto saved = saveAndRead();
    ASSERT_NE (saved, nullptr) << "the session file does not read. Ardour said:\n" << ardour->output();
    auto* plugin = pluginIn (*saved, "lv2");
    ASSERT_NE (plugin, nullptr);

    // Touch: from the default, 23 %, up while the knob was held.
    const auto touched = laneOf (*plugin, 3);
    EXPECT_EQ (touched.state, "Touch");
    ASSERT_GE (touched.values.size(), 5u) << "nothing was recorded from the editor: " << listed (touched.values);
    EXPECT_EQ (touched.values.front(), 23.0) << listed (touched.values);
    const auto highest = std::max_element (touched.values.begin(), touched.values.end());
    EXPECT_GE (*highest, 28.0) << listed (touched.values);
    EXPECT_TRUE (std::is_sorted (touched.values.begin(), highest)) << listed (touched.values);

    // Write: from the default, 50 %, down while the knob was held.
    const auto written = laneOf (*plugin, 9);
    ASSERT_GE (written.values.size(), 5u) << "nothing was written from the editor (was the lane in Write?): " << listed (written.values);
    EXPECT_EQ (written.values.front(), 50.0) << listed (written.values);
    const auto lowest = std::min_element (written.values.begin(), written.values.end());
    EXPECT_LE (*lowest, 45.0) << listed (written.values);
    EXPECT_TRUE (std::is_sorted (written.values.begin(), lowest, std::greater<>())) << listed (written.values);

    for (const auto* lane : { &touched, &written })
        for (auto value : lane->values)
            EXPECT_TRUE (value >= 0.0 && value <= 100.0) << listed (lane->values);

    // No automation: Ardour's control holds the value the editor set, the
    // plug-in's own value in the panel's units (the parameter's value less one).
    const auto offsetControl = controllableValue (*plugin, "stereo_width");
    EXPECT_GE (offsetControl, 55.0);
    EXPECT_NEAR (lastSavedLv2Parameters (session)["stereo_width"], offsetControl + 1.0, 1.0e-3);

    EXPECT_TRUE (ardour->isRunning()) << ardour->output();
}

// The VST3's editor, embedded by the framework's own VST3 wrapper in Ardour's
// plug-in window under a window manager: a click on a control gives it the
// keyboard, whatever had it before.
TEST_F (ArdourSessionWindows, Vst3EditorUnderAWindowManagerGivesTheClickedControlTheKeyboard)
{
    gui_clap_test::WindowManager windowManager;
    ASSERT_TRUE (windowManager.isRunning()) << windowManager.failure();

    ASSERT_NO_FATAL_FAILURE (scanVst3());
    ASSERT_NO_FATAL_FAILURE (prepareSession ("solvanePhaser", "VST3", "", 650, 420));
    ASSERT_NO_FATAL_FAILURE (openInArdour());

    expectEachClickGivesTheControlTheKeyboard (*editor);

    EXPECT_TRUE (ardour->isRunning()) << ardour->output();
}
}
