// The LV2 in jalv and the standalone application, each on a JACK dummy server
// of the test's own: their ports appear, and a signal sent through them comes
// back changed by the phaser; jalv lists the LV2's controls as the panel shows
// them.

#include "HostPrograms.h"
#include "JackSignalProbe.h"
#include "Lv2PanelUnits.h"
#include "PrivateJackServer.h"
#include "PrivateXServer.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <memory>

namespace host_test
{
namespace
{
    const char* const lv2Uri = "https://orbellinemachines.com/plugins/solvanePhaser";

    // The phaser's default settings mix the phased signal fully in, so the
    // output is far from the input; a wire would give almost 0.
    constexpr double smallestChange = 0.2;

    void expectChangedSignal (PrivateJackServer& jack, const std::vector<std::string>& inputs,
                              const std::vector<std::string>& outputs)
    {
        const auto recording = JackSignalProbe::run (jack, inputs, outputs, 2.0);
        ASSERT_TRUE (recording.failure.empty()) << recording.failure;

        EXPECT_GT (JackSignalProbe::rms (recording.receivedLeft), 0.02) << "nothing came out";
        EXPECT_GT (JackSignalProbe::rms (recording.receivedRight), 0.02) << "nothing came out on the right";
        EXPECT_GT (JackSignalProbe::relativeDifference (recording, PrivateJackServer::periodSize), smallestChange)
            << "the signal came out unchanged";
    }

    struct TemporaryHome
    {
        juce::File folder = juce::File::createTempFile ("solvane-host-home");
        TemporaryHome()  { folder.createDirectory(); }
        ~TemporaryHome() { folder.deleteRecursively(); }
    };
}

TEST (JackHosts, JalvRunsTheLv2AndPassesChangedAudio)
{
    const auto missing = missingProgramMessage ("jalv", "jalv");
    ASSERT_TRUE (missing.empty()) << missing;

    // The plug-in connects to an X display even without its editor.
    auto& x = gui_clap_test::PrivateXServer::get();
    ASSERT_TRUE (x.isRunning()) << x.failure() << " (Debian package xvfb)";

    PrivateJackServer jack;
    ASSERT_TRUE (jack.failure().empty()) << jack.failure();

    TemporaryHome home;
    auto environment = jack.environment();
    environment.emplace_back ("LV2_PATH", juce::File (SOLVANE_LV2_BUNDLE_PATH).getParentDirectory().getFullPathName().toStdString());
    environment.emplace_back ("HOME", home.folder.getFullPathName().toStdString());

    // No GUI, and an exact client name so the ports are known.
    BackgroundProgram jalv ({ "jalv", "-x", "-n", "solvane-jalv", lv2Uri }, environment);

    const auto inputs = jack.waitForPorts ("^solvane-jalv:audio_in_", 2, 20.0);
    const auto outputs = jack.waitForPorts ("^solvane-jalv:audio_out_", 2, 5.0);
    ASSERT_EQ (inputs.size(), 2u) << "jalv's audio ports did not appear. jalv said:\n" << jalv.output();
    ASSERT_EQ (outputs.size(), 2u);
    // The audio ports and no others: no MIDI input makes jalv a port of its own.
    EXPECT_EQ (jack.waitForPorts ("^solvane-jalv:", 5, 1.0).size(), 4u) << "ports other than the audio ones";

    expectChangedSignal (jack, inputs, outputs);
    EXPECT_TRUE (jalv.isRunning()) << jalv.output();

    // jalv lists the controls as it starts: the panel's order and values. (A
    // second jalv, which ends with its input, so that its output is all there.)
    const auto listing = runProgram ({ "jalv", "-n", "solvane-jalv-list", lv2Uri }, environment, 30);
    std::vector<std::pair<std::string, double>> listed;

    for (const auto& line : juce::StringArray::fromLines (juce::String (listing.output)))
        if (line.containsChar ('=') && ! line.containsChar (':'))
            listed.emplace_back (line.upToFirstOccurrenceOf (" = ", false, false).trim().trimCharactersAtStart ("> ").toStdString(),
                                 line.fromFirstOccurrenceOf (" = ", false, false).getDoubleValue());

    ASSERT_GE (listed.size(), panelPorts.size()) << listing.output;

    for (size_t i = 0; i < panelPorts.size(); ++i)
    {
        EXPECT_EQ (listed[i].first, panelPorts[i].symbol);
        EXPECT_EQ (listed[i].second, (double) panelPorts[i].defaultValue) << panelPorts[i].symbol;
    }
}

TEST (JackHosts, StandaloneOffersJackAndPassesChangedAudio)
{
    auto& x = gui_clap_test::PrivateXServer::get();
    ASSERT_TRUE (x.isRunning()) << x.failure() << " (Debian package xvfb)";

    PrivateJackServer jack;
    ASSERT_TRUE (jack.failure().empty()) << jack.failure();

    // What a user has after choosing JACK in the audio settings and turning
    // off "Mute audio input".
    TemporaryHome home;
    home.folder.getChildFile (".config/solvanePhaser.settings").create();
    home.folder.getChildFile (".config/solvanePhaser.settings").replaceWithText (
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<PROPERTIES>\n"
        "  <VALUE name=\"audioSetup\">\n"
        "    <DEVICESETUP deviceType=\"JACK\" audioOutputDeviceName=\"system\"\n"
        "                 audioInputDeviceName=\"system\" audioDeviceRate=\"48000\" audioDeviceBufferSize=\"256\"/>\n"
        "  </VALUE>\n"
        "  <VALUE name=\"shouldMuteInput\" val=\"0\"/>\n"
        "</PROPERTIES>\n");

    auto environment = jack.environment();
    environment.emplace_back ("HOME", home.folder.getFullPathName().toStdString());

    BackgroundProgram standalone ({ SOLVANE_STANDALONE_PATH }, environment);

    const auto inputs = jack.waitForPorts ("^solvanePhaser:in_", 2, 30.0);
    const auto outputs = jack.waitForPorts ("^solvanePhaser:out_", 2, 5.0);
    ASSERT_EQ (inputs.size(), 2u) << "the standalone's JACK ports did not appear. It said:\n" << standalone.output();
    ASSERT_EQ (outputs.size(), 2u);

    expectChangedSignal (jack, inputs, outputs);
    EXPECT_TRUE (standalone.isRunning()) << standalone.output();
}
}
