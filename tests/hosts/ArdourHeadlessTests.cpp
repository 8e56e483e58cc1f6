// The VST3 and the LV2 in Ardour without its GUI: ardour7-lua on the "None
// (Dummy)" backend records the backend's sine sweep on a stereo track, inserts
// the plug-in, sets three parameters away from their defaults and saves; the
// session is loaded again to read the parameters back, then ardour7-export
// renders it. The export must be what solvane-render makes of the recorded dry
// signal with the same settings.
//
// The comparison runs in manual mode: the oscillator's phase depends on the
// host's block size by design, the manual sweep position does not.

#include "ArdourSessionFiles.h"
#include "HostPrograms.h"
#include "PrivateXServer.h"

#include "FactoryPresets.h"
#include "Lv2PanelUnits.h"
#include "SolvanePhaserAudioProcessor.h"

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>
#include <iostream>
#include <map>
#include <memory>

namespace host_test
{
namespace
{
    const std::string ardourPackage = "ardour";
    const std::string vst3Scanner = "/usr/lib/ardour7/ardour-vst3-scanner";

    // What the session sets, in the parameters' own units, and as
    // solvane-render takes it.
    constexpr float feedbackValue = 70.0f;
    constexpr float phaseValue = 1.4f;
    const std::vector<std::string> renderSettings { "--set", "manual=On", "--set", "feedback=70", "--set", "phase=1.4" };

    // The host runs the plug-in before the first exported sample (pre-roll,
    // the parameters' first blocks), so the phaser's all-pass and feedback
    // memory starts elsewhere than in a fresh render. That difference decays
    // with the feedback loop (measured at 70 % feedback: 3e-3 after 2048
    // samples, 2e-5 after 4096, 2.4e-7 after 6144, exactly 0 later), so
    // 8192 samples (0.17 s) are left out. After that both sides are the same
    // float code on the same input: the tolerance is a few float steps at full
    // scale, far below the 0.3 or more that any wrong setting makes.
    constexpr int settledAfterSamples = 8192;
    constexpr float tolerance = 1.0e-5f;

    struct Format
    {
        const char* name;
        const char* luaType;        // ARDOUR.PluginType member
        const char* pluginName;     // what ARDOUR.LuaAPI.new_plugin looks up
        const char* setParameters;  // Lua, with the inserted processor in `p`
    };

    // Test names and failure messages show the format by name.
    void PrintTo (const Format& format, std::ostream* out)
    {
        *out << format.name;
    }

    // VST3 parameters are normalised: feedback 1..101 and phase 1..3 are linear.
    const Format vst3 { "VST3", "VST3", "solvanePhaser",
        R"(ARDOUR.LuaAPI.set_processor_param (p, 10, 1)
           ARDOUR.LuaAPI.set_processor_param (p, 3, 0.69)
           ARDOUR.LuaAPI.set_processor_param (p, 11, 0.2))" };

    // LV2 control ports are in the panel's units: feedback 70 shows as 69 %,
    // phase 1.4 as -0.60.
    const Format lv2 { "LV2", "LV2", "https://orbellinemachines.com/plugins/solvanePhaser",
        R"(ARDOUR.LuaAPI.set_processor_param (p, 10, 1)
           ARDOUR.LuaAPI.set_processor_param (p, 3, 69)
           ARDOUR.LuaAPI.set_processor_param (p, 11, -0.6))" };

    std::string startDummyEngine (bool withTestSignal)
    {
        return std::string (R"lua(
            ARDOUR.config ():set_hide_dummy_backend (false)
            local backend = AudioEngine:set_backend ("None (Dummy)", "", "")
            assert (backend, "no dummy backend")
            backend:set_driver ("10x Speed")
        )lua") + (withTestSignal ? "backend:set_device_name (\"Sine Sweep\")\n" : "") + R"lua(
            backend:set_sample_rate (48000)
            backend:set_buffer_size (256)
            assert (AudioEngine:start (false) == 0, "the engine did not start")
        )lua";
    }

    std::string recordingScript (const juce::File& sessionFolder, const Format& format)
    {
        return startDummyEngine (true) + "local s = create_session (\"" + sessionFolder.getFullPathName().toStdString()
             + R"lua(", "take", 48000)
            assert (s, "no session")
            local t = s:new_audio_track (2, 2, nil, 1, "phased", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true):front ()
            t:input ():disconnect_all (nil)
            t:input ():audio (0):connect ("system:capture_1")
            t:input ():audio (1):connect ("system:capture_2")
            t:rec_enable_control ():set_value (1, PBD.GroupControlDisposition.NoGroup)
            s:maybe_enable_record (false)
            s:request_roll (ARDOUR.TransportRequestSource.TRS_UI)
            local started = ARDOUR.LuaAPI.monotonic_time ()
            while s:transport_sample () < 96000 and ARDOUR.LuaAPI.monotonic_time () - started < 30e6 do
                ARDOUR.LuaAPI.usleep (10000)
            end
            s:request_stop (false, false, ARDOUR.TransportRequestSource.TRS_UI)
            while s:transport_rolling () do ARDOUR.LuaAPI.usleep (10000) end
            ARDOUR.LuaAPI.usleep (200000)
            t:rec_enable_control ():set_value (0, PBD.GroupControlDisposition.NoGroup)
            -- The take as recorded: no region fades, no panning.
            for r in t:playlist ():region_list ():iter () do
                r:to_audioregion ():set_fade_in_active (false)
                r:to_audioregion ():set_fade_out_active (false)
            end
            t:panner_shell ():set_bypassed (true)
            local p = ARDOUR.LuaAPI.new_plugin (s, ")lua" + format.pluginName + "\", ARDOUR.PluginType." + format.luaType + R"lua(, "")
            assert (not p:isnil (), "the plug-in was not found")
            assert (t:add_processor_by_index (p, 0, nil, true) == 0, "the plug-in was not inserted")
        )lua" + format.setParameters + R"lua(
            ARDOUR.LuaAPI.usleep (300000)
            s:save_state ("", false, false, false, false, false)
            print ("recorded", s:current_end_sample () - s:current_start_sample ())
            close_session ()
        )lua";
    }

    // Loads the session again; prints the plug-in's parameters as Ardour has
    // them and saves a snapshot, which holds the LV2's state as the reloaded
    // plug-in gives it.
    std::string reloadScript (const juce::File& sessionFolder)
    {
        return startDummyEngine (false) + "local s = load_session (\"" + sessionFolder.getFullPathName().toStdString()
             + R"lua(", "take")
            assert (s, "the session did not load")
            ARDOUR.LuaAPI.usleep (300000)
            local p = s:route_by_name ("phased"):nth_plugin (0)
            assert (not p:isnil (), "the plug-in is not in the reloaded session")
            print (string.format ("plugin=%s", p:name ()))
            for i = 0, 13 do
                print (string.format ("param=%d=%.9g", i, ARDOUR.LuaAPI.get_processor_param (p, i)))
            end
            s:save_state ("reloaded", false, false, false, false, false)
            close_session ()
        )lua";
    }

    struct Stereo
    {
        std::vector<float> left, right;
    };

    Stereo readWav (const juce::File& file, int channel = -1)
    {
        Stereo audio;
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));

        if (reader == nullptr)
            return audio;

        juce::AudioBuffer<float> buffer ((int) reader->numChannels, (int) reader->lengthInSamples);
        reader->read (&buffer, 0, (int) reader->lengthInSamples, 0, true, true);
        const auto* l = buffer.getReadPointer (channel < 0 ? 0 : channel);
        const auto* r = buffer.getReadPointer (channel < 0 ? juce::jmin (1, buffer.getNumChannels() - 1) : channel);
        audio.left.assign (l, l + buffer.getNumSamples());
        audio.right.assign (r, r + buffer.getNumSamples());
        return audio;
    }

    bool writeWav (const juce::File& file, const Stereo& audio)
    {
        file.deleteFile();
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (
            wav.createWriterFor (file.createOutputStream().release(), 48000.0, 2, 32, {}, 0));

        if (writer == nullptr)
            return false;

        const float* channels[] = { audio.left.data(), audio.right.data() };
        return writer->writeFromFloatArrays (channels, 2, (int) audio.left.size());
    }

    // Ardour 7.3's ardour7-export now and then dies from a signal of its own
    // just as the export ends (a crash in freeing its export graph, a heap
    // corruption at exit), more often on a busy machine. It does so with a
    // session that holds no plug-in at all, so it says nothing about ours.
    // Rarer still, on a busy machine, it hangs before the first sample: its main
    // thread waits for the butler thread, which waits on a mutex of Ardour's
    // own, with no thread inside the plug-in. Either ending is reported on the
    // test's output and the export run once more; a normal export of the take
    // takes a few seconds, so a minute and a half is ample. Any other failure,
    // and a second crash or hang, fail the test as they are.
    RunResult exportSession (const std::vector<std::string>& command, const Environment& environment)
    {
        constexpr int exportSeconds = 90;
        auto run = runProgram (command, environment, exportSeconds);

        if (run.killedBySignal == 0 && ! run.timedOut)
            return run;

        std::cout << "ardour7-export " << (run.timedOut ? "hung" : "crashed")
                  << ", exporting once more; the failed run: " << describe (run) << std::endl;
        return runProgram (command, environment, exportSeconds);
    }
}

class ArdourSession : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The plug-ins connect to an X display when there is one, or to :0 when
        // DISPLAY is unset; a display of the test's own cannot go away under them.
        auto& x = gui_clap_test::PrivateXServer::get();
        ASSERT_TRUE (x.isRunning()) << x.failure() << " (Debian package xvfb)";

        folder = juce::File::createTempFile ("solvane-ardour");
        home = folder.getChildFile ("home");
        home.getChildFile (".vst3").createDirectory();

        // Ardour finds the VST3 in ~/.vst3 and the LV2 on LV2_PATH, next to the
        // system's LV2 specifications (which name the plug-in classes).
        juce::File (SOLVANE_VST3_BUNDLE_PATH).createSymbolicLink (home.getChildFile (".vst3/solvanePhaser.vst3"), true);
        environment = { { "HOME", home.getFullPathName().toStdString() },
                        { "LV2_PATH", juce::File (SOLVANE_LV2_BUNDLE_PATH).getParentDirectory().getFullPathName().toStdString()
                                      + ":/usr/lib/lv2" } };
    }

    void TearDown() override
    {
        // A failed run keeps the session, the scripts and the audio to look at.
        if (HasFailure())
            std::cout << "Ardour session and audio kept in " << folder.getFullPathName() << "\n";
        else
            folder.deleteRecursively();
    }

    RunResult runLua (const std::string& script, const juce::String& name)
    {
        const auto file = folder.getChildFile (name);
        file.replaceWithText (script);
        return runProgram ({ "ardour7-lua", file.getFullPathName().toStdString() }, environment, 180);
    }

    juce::File folder, home;
    Environment environment;
};

class ArdourHeadless : public ArdourSession, public ::testing::WithParamInterface<Format> {};

TEST_P (ArdourHeadless, ProcessesLikeTheClapRenderAndRestoresItsParameters)
{
    const auto& format = GetParam();

    for (const auto* program : { "ardour7-lua", "ardour7-export" })
    {
        const auto missing = missingProgramMessage (program, ardourPackage);
        ASSERT_TRUE (missing.empty()) << missing;
    }

    const auto missingScanner = missingProgramMessage (vst3Scanner, ardourPackage);
    ASSERT_TRUE (missingScanner.empty()) << missingScanner;

    // Ardour itself scans VST3 plug-ins with this tool and keeps the result in
    // its cache; the headless session reads the cache.
    auto scanEnvironment = environment;
    scanEnvironment.emplace_back ("LD_LIBRARY_PATH", "/usr/lib/ardour7");
    const auto scan = runProgram ({ vst3Scanner, "-v", home.getChildFile (".vst3/solvanePhaser.vst3").getFullPathName().toStdString() },
                                  scanEnvironment, 60);
    ASSERT_EQ (scan.exitCode, 0) << describe (scan);
    EXPECT_NE (scan.output.find ("url=\"https://orbellinemachines.com\""), std::string::npos) << scan.output;
    EXPECT_NE (scan.output.find ("email=\"support@orbellinemachines.com\""), std::string::npos) << scan.output;

    const auto session = folder.getChildFile ("session");
    const auto recorded = runLua (recordingScript (session, format), "record.lua");
    ASSERT_EQ (recorded.exitCode, 0) << describe (recorded);
    ASSERT_NE (recorded.output.find ("recorded"), std::string::npos) << describe (recorded);

    // The parameters, read back from the reloaded session.
    const auto reloaded = runLua (reloadScript (session), "reload.lua");
    ASSERT_EQ (reloaded.exitCode, 0) << describe (reloaded);
    ASSERT_NE (reloaded.output.find ("plugin=solvanePhaser"), std::string::npos) << describe (reloaded);

    if (juce::String (format.name) == "VST3")
    {
        std::map<int, double> normalised;

        for (const auto& line : juce::StringArray::fromLines (juce::String (reloaded.output)))
            if (line.startsWith ("param="))
            {
                const auto parts = juce::StringArray::fromTokens (line, "=", {});
                normalised[parts[1].getIntValue()] = parts[2].getDoubleValue();
            }

        EXPECT_NEAR (normalised[10], 1.0, 1.0e-6) << "manual";
        EXPECT_NEAR (normalised[3], 0.69, 1.0e-4) << "feedback";
        EXPECT_NEAR (normalised[11], 0.2, 1.0e-4) << "phase";
    }
    else
    {
        std::map<int, double> controls;

        for (const auto& line : juce::StringArray::fromLines (juce::String (reloaded.output)))
            if (line.startsWith ("param="))
            {
                const auto parts = juce::StringArray::fromTokens (line, "=", {});
                controls[parts[1].getIntValue()] = parts[2].getDoubleValue();
            }

        EXPECT_EQ (controls[10], 1.0) << "manual";
        EXPECT_NEAR (controls[3], 69.0, 1.0e-4) << "feedback";
        EXPECT_NEAR (controls[11], -0.6, 1.0e-6) << "phase";

        ASSERT_TRUE (newestFileNamed (session.getChildFile ("plugins"), "state.ttl").existsAsFile())
            << "no LV2 state saved with the session";
        auto values = lastSavedLv2Parameters (session);
        EXPECT_NEAR (values["manual"], 1.0, 1.0e-6);
        EXPECT_NEAR (values["feedback"], feedbackValue, 1.0e-3);
        EXPECT_NEAR (values["phase"], phaseValue, 1.0e-4);
    }

    const auto exported = folder.getChildFile ("export.wav");
    const auto exportRun = exportSession ({ "ardour7-export", "-b", "float", "-o", exported.getFullPathName().toStdString(),
                                            session.getFullPathName().toStdString(), "take" }, environment);
    ASSERT_EQ (exportRun.exitCode, 0) << describe (exportRun);
    const auto host = readWav (exported);
    ASSERT_FALSE (host.left.empty()) << describe (exportRun);

    // The dry take, one mono file per channel, rendered again by our own host.
    const auto takes = session.getChildFile ("interchange");
    const auto leftTake = takes.findChildFiles (juce::File::findFiles, true, "*%L.wav");
    const auto rightTake = takes.findChildFiles (juce::File::findFiles, true, "*%R.wav");
    ASSERT_EQ (leftTake.size(), 1);
    ASSERT_EQ (rightTake.size(), 1);

    Stereo dry { readWav (leftTake[0], 0).left, readWav (rightTake[0], 0).left };
    ASSERT_EQ (dry.left.size(), dry.right.size());
    ASSERT_GT (dry.left.size(), (size_t) settledAfterSamples * 4);
    ASSERT_TRUE (writeWav (folder.getChildFile ("dry.wav"), dry));

    std::vector<std::string> render { SOLVANE_RENDER_PATH, "--input", folder.getChildFile ("dry.wav").getFullPathName().toStdString(),
                                      "--output", folder.getChildFile ("render.wav").getFullPathName().toStdString(),
                                      "--rate", "48000", "--block", "256" };
    render.insert (render.end(), renderSettings.begin(), renderSettings.end());
    const auto rendered = runProgram (render, {}, 60);
    ASSERT_EQ (rendered.exitCode, 0) << describe (rendered);
    const auto reference = readWav (folder.getChildFile ("render.wav"));

    ASSERT_EQ (host.left.size(), dry.left.size()) << "the export and the take differ in length";
    ASSERT_EQ (reference.left.size(), dry.left.size());

    float largest = 0.0f;
    size_t largestAt = 0;
    double changed = 0.0;

    for (size_t i = 0; i < host.left.size(); ++i)
    {
        for (const auto& [h, r, d] : { std::tuple (host.left[i], reference.left[i], dry.left[i]),
                                       std::tuple (host.right[i], reference.right[i], dry.right[i]) })
        {
            ASSERT_TRUE (std::isfinite (h)) << "sample " << i;

            if (i < (size_t) settledAfterSamples)
                continue;

            if (std::abs (h - r) > largest)
            {
                largest = std::abs (h - r);
                largestAt = i;
            }

            changed = std::max (changed, (double) std::abs (h - d));
        }
    }

    EXPECT_LE (largest, tolerance) << "the export differs from solvane-render by " << largest << " at sample " << largestAt;
    EXPECT_GT (changed, 0.1) << "the plug-in left the signal unchanged";
}

// A built-in preset chosen by name in a lilv host sets what the options menu
// sets: Ardour loads "Deep Manual" while inserting the plug-in, and the state
// it then saves holds the preset's values.
TEST_F (ArdourSession, Lv2PresetLoadsByNameWithItsValues)
{
    const auto missing = missingProgramMessage ("ardour7-lua", ardourPackage);
    ASSERT_TRUE (missing.empty()) << missing;

    const auto session = folder.getChildFile ("presets");
    const auto run = runLua (startDummyEngine (false) + "local s = create_session (\"" + session.getFullPathName().toStdString()
                             + R"lua(", "presets", 48000)
            assert (s, "no session")
            local t = s:new_audio_track (2, 2, nil, 1, "t", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true):front ()
            local p = ARDOUR.LuaAPI.new_plugin (s, ")lua" + lv2.pluginName + R"lua(", ARDOUR.PluginType.LV2, "Deep Manual")
            assert (not p:isnil (), "the plug-in was not found")
            t:add_processor_by_index (p, 0, nil, true)
            print (string.format ("preset=%s", p:to_insert ():plugin (0):last_preset ().label))
            -- The preset's port values reach the parameters, and so the saved
            -- state, in the engine's next cycles; a loaded machine may take a while.
            ARDOUR.LuaAPI.usleep (2000000)
            s:save_state ("", false, false, false, false, false)
            close_session ()
        )lua", "preset.lua");
    ASSERT_EQ (run.exitCode, 0) << describe (run);
    EXPECT_NE (run.output.find ("preset=Deep Manual"), std::string::npos) << describe (run);

    std::vector<juce::String> categories;
    std::vector<std::vector<juce::String>> names, documents;
    FactoryPresets::fillTables (categories, names, documents);
    ASSERT_EQ (names.at (0).at (0), "Deep Manual");
    const auto document = juce::parseXML (documents[0][0]);
    ASSERT_NE (document, nullptr);
    const auto expected = parametersIn (*document);

    const auto saved = lastSavedLv2Parameters (session);
    ASSERT_FALSE (saved.empty()) << "no LV2 state saved with the session";

    for (const auto& [id, value] : expected)
        EXPECT_NEAR (saved.at (id), value, 1.0e-3 * std::max (1.0, std::abs (value))) << id;
}

// Ardour's own controls of the LV2 (its generic controls and automation lanes
// use them) show the panel's values and ranges: the defaults when the plug-in
// is inserted, a preset's values, as the options menu sets them, once the
// preset is loaded.
TEST_F (ArdourSession, Lv2ControlsShowThePanelsValuesAfterInsertAndPreset)
{
    const auto missing = missingProgramMessage ("ardour7-lua", ardourPackage);
    ASSERT_TRUE (missing.empty()) << missing;

    const auto session = folder.getChildFile ("controls");
    const auto run = runLua (startDummyEngine (false) + "local s = create_session (\"" + session.getFullPathName().toStdString()
                             + R"lua(", "controls", 48000)
            assert (s, "no session")
            local t = s:new_audio_track (2, 2, nil, 1, "t", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true):front ()
            local p = ARDOUR.LuaAPI.new_plugin (s, ")lua" + lv2.pluginName + R"lua(", ARDOUR.PluginType.LV2, "")
            assert (not p:isnil (), "the plug-in was not found")
            t:add_processor_by_index (p, 0, nil, true)
            local pi = p:to_insert ():plugin (0)
            local function dump (tag)
                for i = 0, pi:parameter_count () - 1 do
                    if pi:parameter_is_input (i) and pi:parameter_is_control (i) then
                        local c = p:to_automatable ():automation_control (Evoral.Parameter (ARDOUR.AutomationType.PluginAutomation, 0, i), false)
                        print (string.format ("%s=%d=%s=%.9g=%.9g=%.9g", tag, i, pi:parameter_label (i), c:get_value (), c:lower (), c:upper ()))
                    end
                end
            end
            dump ("insert")
            local preset = pi:preset_by_label ("Soft Doubler")
            assert (preset, "no preset Soft Doubler")
            assert (pi:load_preset (preset), "the preset did not load")
            ARDOUR.LuaAPI.usleep (300000)
            dump ("preset")
            print (string.format ("category=%s", pi:get_info ().category))
            close_session ()
        )lua", "controls.lua");
    ASSERT_EQ (run.exitCode, 0) << describe (run);
    EXPECT_NE (run.output.find ("category=Phaser Plugin"), std::string::npos) << describe (run);

    struct Control { double value, lower, upper; };
    std::map<juce::String, std::vector<Control>> seen;

    for (const auto& line : juce::StringArray::fromLines (juce::String (run.output)))
    {
        const auto parts = juce::StringArray::fromTokens (line, "=", {});

        if (parts.size() == 6 && (parts[0] == "insert" || parts[0] == "preset"))
            seen[parts[0]].push_back ({ parts[3].getDoubleValue(), parts[4].getDoubleValue(), parts[5].getDoubleValue() });
    }

    ASSERT_EQ (seen["insert"].size(), panelPorts.size()) << describe (run);
    ASSERT_EQ (seen["preset"].size(), panelPorts.size()) << describe (run);

    std::vector<juce::String> categories;
    std::vector<std::vector<juce::String>> names, documents;
    FactoryPresets::fillTables (categories, names, documents);
    ASSERT_EQ (names.at (2).at (1), "Soft Doubler");
    SolvanePhaserAudioProcessor throughMenu;
    throughMenu.loadPresetXml (documents[2][1]);

    for (size_t i = 0; i < panelPorts.size(); ++i)
    {
        const auto& port = panelPorts[i];
        SCOPED_TRACE (port.symbol);
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (throughMenu.getParameters()[(int) i]);
        ASSERT_NE (parameter, nullptr);
        ASSERT_EQ (parameter->getParameterID(), port.symbol);
        const auto presetValue = (double) parameter->convertFrom0to1 (parameter->getValue()) - port.offset;

        EXPECT_EQ (seen["insert"][i].value, port.defaultValue);
        EXPECT_EQ (seen["insert"][i].lower, port.minimum);
        EXPECT_EQ (seen["insert"][i].upper, port.maximum);
        EXPECT_NEAR (seen["preset"][i].value, presetValue, std::abs (presetValue) * 1.0e-6);
    }
}

INSTANTIATE_TEST_SUITE_P (Formats, ArdourHeadless, ::testing::Values (vst3, lv2),
                          [] (const auto& info) { return std::string (info.param.name); });
}
