#pragma once

#include "ClapAbi.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

namespace solvane::clap
{
// The window the editor lives in inside a host: a plain component that holds
// the processor's editor, drawn at the host's scale, and becomes a child of
// the host's X11 window. The editor sets its own size (the options menu's
// sizes); the window follows it and tells its owner. Main thread only.
class ClapEditorWindow : public juce::Component,
                         private juce::ComponentListener,
                         private juce::FocusChangeListener
{
public:
    explicit ClapEditorWindow (std::unique_ptr<juce::AudioProcessorEditor> editor);
    ~ClapEditorWindow() override;

    // Called after the editor changed its size, with the window's new size.
    std::function<void (int width, int height)> onResizedByEditor;

    // The host's scale for the editor's pixels (1 draws them one to one).
    void setHostScale (float scale);

    // Makes the window a child of the host's window and shows it there at once.
    bool attachTo (clap_xwnd parent);
    bool isAttached() const;

    void paint (juce::Graphics& g) override;

    // Keys that nothing in the editor used go on to the host's window.
    bool keyPressed (const juce::KeyPress& key) override;

    // Every click in the window: a control that takes the keyboard when
    // clicked gets it, and a click on the bare panel gives it to the editor
    // itself, also when the host's window had the X focus.
    void mouseDown (const juce::MouseEvent& e) override;

private:
    void componentMovedOrResized (juce::Component& component, bool wasMoved, bool wasResized) override;
    void globalFocusChanged (juce::Component* focused) override;
    void rememberFocus (juce::Component& focused);
    void fitToEditor();

    std::unique_ptr<juce::AudioProcessorEditor> editor;
    clap_xwnd hostWindow = 0;
    bool rememberingFocus = false;
    juce::Component::SafePointer<juce::Component> remembered;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClapEditorWindow)
};
}
