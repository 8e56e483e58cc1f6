#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The stand-alone application's window has a button of its own in its title
// bar, which the framework names "Options" like the panel's button and which
// opens the audio and MIDI settings. Once the editor is in that window, the
// window's button is renamed "Audio/MIDI…", so that the two are told apart.
class StandaloneWindowButton : private juce::ComponentListener
{
public:
    explicit StandaloneWindowButton (juce::Component& editor);
    ~StandaloneWindowButton() override;

    static const juce::String& name();

    // Renames the window's button, if the editor is in a window with one.
    void rename();

private:
    void componentParentHierarchyChanged (juce::Component&) override;

    juce::Component& editor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StandaloneWindowButton)
};
