#pragma once

#include "ClapAbi.h"
#include "EmbeddedKeyboardFocus.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

namespace solvane::clap
{
// The window the editor lives in inside a host: a plain component that holds
// the processor's editor, drawn at the host's scale, and becomes a child of
// the host's window. The editor sets its own size (the options menu's
// sizes); the window follows it and tells its owner. Main thread only.
class ClapEditorWindow : public juce::Component,
                         private juce::ComponentListener
{
public:
    explicit ClapEditorWindow (std::unique_ptr<juce::AudioProcessorEditor> editor);

    // A window with the processor's editor, which it then owns; null when the
    // processor's one editor is open elsewhere or cannot be made.
    static std::unique_ptr<ClapEditorWindow> forProcessor (juce::AudioProcessor& processor);
    ~ClapEditorWindow() override;

    // Called after the editor changed its size, with the window's new size.
    std::function<void (int width, int height)> onResizedByEditor;

    // The host's scale for the editor's pixels (1 draws them one to one).
    void setHostScale (float scale);

    // Makes the window a child of the host's window (an X11 window id or an
    // HWND, as the framework takes a native parent) and shows it there at once.
    bool attachTo (void* parent);
    bool isAttached() const;

    void paint (juce::Graphics& g) override;

    // Keys that nothing in the editor used go on to the host's window.
    bool keyPressed (const juce::KeyPress& key) override;

private:
    void componentMovedOrResized (juce::Component& component, bool wasMoved, bool wasResized) override;
    void fitToEditor();

    std::unique_ptr<juce::AudioProcessorEditor> editor;
    void* hostWindow = nullptr;
    embedding::EmbeddedKeyboardFocus keyboardFocus { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClapEditorWindow)
};
}
