#pragma once

#include "ControlLayout.h"
#include "FocusMark.h"
#include "ValueTextField.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

class AttachedControl;
class ValueBubble;
namespace orbm { class Modal; }

// The parts of the editor that the keyboard and the value field work on.
struct EditorParts
{
    juce::Component& editor;
    orbm::Modal& modal;
    ValueBubble& valueBubble;
    juce::AudioProcessorValueTreeState& tree;
    // The control at a place of the panel, or null where none is made.
    std::function<AttachedControl* (ControlLayout::Index)> controls;
    // The editor's size factor, read when a value field opens.
    const float& scale;
    // The "Options" button, the last stop of Tab, and what opens its menu.
    juce::Component& optionsButton;
    std::function<void()> openOptionsMenu;
};

// The editor's keyboard handling and value typing.
//
// A control takes the keyboard focus when it is clicked or tabbed to, and
// then: Tab and Shift-Tab move through the controls in panel order and on to
// the "Options" button, where Return or Space opens the menu; the arrow
// keys, Page Up/Down, Home and End change its value; Space toggles a switch
// or button; Return, or a click with Ctrl (Command on a Mac) held, opens the
// value field over it. A click on the bare panel takes the focus from the
// control to the editor itself, where Tab and Shift-Tab go to the first and
// the last stop and no key changes a value. While the modal overlay shows, Escape closes it. Every
// change made from the keyboard reaches the host as one gesture (begin,
// value, end). Keys the editor does not use go on to the host.
class EditorInteraction : public juce::MouseListener,
                          private juce::KeyListener,
                          private juce::FocusChangeListener,
                          private juce::ComponentListener
{
public:
    explicit EditorInteraction (const EditorParts& parts);
    ~EditorInteraction() override;

    // The editor's focus order, for its createKeyboardFocusTraverser.
    std::unique_ptr<juce::ComponentTraverser> createTraverser();

    // Opens the value field over a control; `byKeyboard` marks the control
    // again once the field closes.
    void openTextField (ControlLayout::Index index, bool byKeyboard);

    bool keyPressed (const juce::KeyPress& key, juce::Component* origin) override;

    // Every click in the editor: any click ends the keyboard's focus mark and
    // closes an open value field; a Ctrl-click on a slider opens one.
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    FocusMark focusMark;
    ValueTextField textField;

private:
    bool keyPressedOnModal (const juce::KeyPress& key);
    void moveFocus (juce::Component* from, bool forwards);
    bool keyPressedOnOptions (const juce::KeyPress& key);
    bool keyPressedOnPanel (const juce::KeyPress& key);
    void applyAsGesture (juce::RangedAudioParameter& parameter, float plainValue);
    void showKeyboardUse (ControlLayout::Index index);
    bool isFocusStop (const juce::Component* component) const;

    int indexOf (const juce::Component* component) const;
    juce::Component* controlAt (ControlLayout::Index index) const;
    juce::RangedAudioParameter* parameterAt (ControlLayout::Index index) const;

    void globalFocusChanged (juce::Component* focused) override;
    void componentVisibilityChanged (juce::Component&) override;
    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;

    juce::Component& editor;
    orbm::Modal& modal;
    ValueBubble& valueBubble;
    juce::AudioProcessorValueTreeState& tree;
    const std::function<AttachedControl* (ControlLayout::Index)> controls;
    const float& scale;
    juce::Component& optionsButton;
    const std::function<void()> openOptionsMenu;
    bool keyboardInUse = false;
    bool fieldOpenedByKeyboard = false;
    juce::Component::SafePointer<juce::Component> focusBeforeModal;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EditorInteraction)
};
