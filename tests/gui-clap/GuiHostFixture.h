#pragma once

#include "PrivateXServer.h"
#include "editor/EditorTestSupport.h"
#include "host/ClapGuiHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace gui_clap_test
{
// The editor as it draws off screen in this process: the reference for the
// pictures the host's window shows. setUp runs on the processor before the
// editor opens; hostScale is applied as the wrapper applies it.
juce::Image headlessEditor (float guiSize, float hostScale = 1.0f,
                            const std::function<void (SolvanePhaserAudioProcessor&)>& setUp = {});

juce::Image toImage (const solvane::host::HostPicture& picture);

// Pictures match when they have one size and no more than a few pixels differ
// by more than a few levels: the window and the headless picture are drawn by
// the same code, but the window is drawn in pieces as its areas are repainted.
bool picturesMatch (const solvane::host::HostPicture& shot, const juce::Image& expected, juce::String& why);

// The smallest box holding every pixel that differs visibly, leaving out one area.
juce::Rectangle<int> changedArea (const solvane::host::HostPicture& before, const solvane::host::HostPicture& after,
                                  juce::Rectangle<int> ignored = {});

// Each test has a home folder and a GUI host of its own, on the process's X server.
class GuiHostTest : public ::testing::Test
{
protected:
    void SetUp() override;

    solvane::host::ClapGuiHost& newHost (solvane::host::GuiHostFeatures features = {});
    void openEditor (std::optional<double> scale = std::nullopt);

    // Runs the host until the window matches the picture; on failure both
    // pictures are saved beside the test's temporary files and named.
    ::testing::AssertionResult windowShows (const juce::Image& expected, const char* name, int timeoutMs = 5000);

    // Runs the host until the window stops changing and returns its picture.
    solvane::host::HostPicture settledScreenshot();

    // Runs the host until the window differs from a picture, then settles.
    std::optional<solvane::host::HostPicture> nextChangeFrom (const solvane::host::HostPicture& before);

    // The pointer outside the window, where it makes no bubble or tooltip.
    void movePointerAway();
    void click (juce::Point<int> at);
    void drag (juce::Point<int> from, juce::Point<int> to);

    solvane::host::X11HostWindow& window()  { return *host->window(); }
    const clap_plugin& plugin()             { return host->plugin().plugin(); }
    const clap_plugin_gui& gui()            { return *host->gui(); }

    editor_test::TemporaryHome home;
    std::unique_ptr<solvane::host::ClapGuiHost> host;
};
}
