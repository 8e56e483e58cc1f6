#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace solvane::embedding
{
// The keyboard in an editor whose window is a child of a host's window, under
// a window manager: a click on a control gives it the keyboard, also when the
// host's window had the X focus, and the keyboard never goes back to a
// control the user has left when the X focus returns to the editor's window,
// nor with the host when the host takes the X focus on the click's account.
// It watches the clicks in `area` and everything in it, and the framework's
// focus changes, for as long as it lives; `area` must outlive it. Main
// thread only.
class EmbeddedKeyboardFocus : private juce::MouseListener,
                              private juce::FocusChangeListener
{
public:
    explicit EmbeddedKeyboardFocus (juce::Component& area);
    ~EmbeddedKeyboardFocus() override;

    EmbeddedKeyboardFocus (const EmbeddedKeyboardFocus&) = delete;
    EmbeddedKeyboardFocus& operator= (const EmbeddedKeyboardFocus&) = delete;

private:
    void mouseDown (const juce::MouseEvent& e) override;
    void globalFocusChanged (juce::Component* focused) override;
    void rememberFocus (juce::Component& focused);
    bool pointerIsInArea() const;

    juce::Component& area;
    bool rememberingFocus = false;
    juce::uint32 lastFocusingClick = 0;
    juce::Component::SafePointer<juce::Component> remembered;
};
}
