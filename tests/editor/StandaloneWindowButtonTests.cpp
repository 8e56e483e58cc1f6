// The stand-alone application's window button is told apart from the panel's.

#include "EditorTestSupport.h"

#include "StandaloneWindowButton.h"

#include <gtest/gtest.h>

using namespace editor_test;

TEST (StandaloneWindowButton, TheWindowsOptionsButtonBecomesAudioMidiAndThePanelsStays)
{
    EditorFixture f;

    // A window as the stand-alone application makes it: its own "Options"
    // button beside the editor.
    juce::Component window;
    juce::TextButton windowButton ("Options");
    windowButton.setButtonText ("Options");
    window.addAndMakeVisible (windowButton);

    StandaloneWindowButton namer (*f.editor);
    EXPECT_EQ (windowButton.getButtonText(), "Options") << "not yet in the window";

    window.addAndMakeVisible (*f.editor);
    EXPECT_EQ (windowButton.getButtonText(), StandaloneWindowButton::name());
    EXPECT_EQ (StandaloneWindowButton::name(), juce::String::fromUTF8 ("Audio/MIDI\xe2\x80\xa6"));

    // The panel's own button keeps its name and look.
    EXPECT_EQ (f.editor->optionsMenu.getParentComponent(), f.editor.get());
    window.removeChildComponent (f.editor.get());
}
