/*
 * Wires the editor's keyboard, mouse and focus handling around the controls, the options button,
 * the modal overlay and the value field. The constructor registers the object as a key listener on
 * each control, the options button, the editor and the modal; as a mouse listener on the editor
 * and its children; as a component listener on the editor and the modal; and as a desktop focus
 * listener. The destructor removes each of these. keyPressed routes a key by where it came from.
 * The focus mark is drawn only while keyboardInUse is set: keyboard actions set it and any click
 * clears it.
 */
#include "EditorInteraction.h"

#include "ControlFocusOrder.h"
#include "KeyboardStep.h"
#include "AttachedControl.h"
#include "Modal.h"
#include "ValueBubble.h"

namespace
{
    // Shift counts here too, so Shift-Return or Shift-Space does nothing.
    bool hasNoModifier (const juce::KeyPress& key)
    {
        return ! key.getModifiers().isAnyModifierKeyDown();
    }

    // Lets Shift through, so Shift-Tab passes while Ctrl-, Alt- or Command-Tab go to the host.
    bool isCommandFree (const juce::KeyPress& key)
    {
        const auto mods = key.getModifiers();
        return ! (mods.isCtrlDown() || mods.isAltDown() || mods.isCommandDown());
    }
}

EditorInteraction::EditorInteraction (const EditorParts& parts)
    : editor (parts.editor), modal (parts.modal), valueBubble (parts.valueBubble), tree (parts.tree),
      controls (parts.controls), scale (parts.scale), optionsButton (parts.optionsButton),
      openOptionsMenu (parts.openOptionsMenu)
{
    // Above the controls and the bubble, below the modal.
    editor.addChildComponent (focusMark, editor.getIndexOfChildComponent (&modal));
    // Both are inserted at the modal's index. The first insertion pushes the modal up one place,
    // so the field ends above the mark and both stay below the modal.
    editor.addChildComponent (textField, editor.getIndexOfChildComponent (&modal));

    // Places whose control has no widget get no focus and no key listener.
    for (int i = 0; i < ControlLayout::numControls; ++i)
    {
        if (auto* control = controlAt ((ControlLayout::Index) i))
        {
            control->setWantsKeyboardFocus (true);
            control->addKeyListener (this);
        }
    }

    optionsButton.setWantsKeyboardFocus (true);
    optionsButton.addKeyListener (this);

    // The controls and the options button are the only stops of Tab inside
    // the editor. A click on the bare panel gives the keyboard to the editor
    // itself, so that it leaves the control it was on, and Tab starts again
    // from the first control.
    editor.setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);
    editor.setWantsKeyboardFocus (true);
    editor.addKeyListener (this);

    modal.addKeyListener (this);
    modal.addComponentListener (this);
    editor.addComponentListener (this);
    // The true flag also delivers clicks on every child, so clicks on the controls reach mouseDown
    // and mouseUp.
    editor.addMouseListener (this, true);
    juce::Desktop::getInstance().addFocusChangeListener (this);

    // A field over a control that is not one of the panel's, or one no longer showing, is left
    // alone.
    textField.onClosed = [this] (juce::Component& control, bool applied, bool hadKeyboard)
    {
        const auto index = indexOf (&control);

        if (index < 0 || ! control.isShowing())
            return;

        // Closed with a key, the keyboard goes back to the control; closed by
        // a click that gave it to something else (another control, the bare
        // panel), it stays there.
        if (hadKeyboard)
        {
            control.grabKeyboardFocus();

            // The mark is restored only when Return opened the field, not after a Ctrl-click.
            if (fieldOpenedByKeyboard)
                showKeyboardUse ((ControlLayout::Index) index);
        }

        // The bubble shows only for a control whose anchor was created earlier.
        if (applied)
            if (auto* anchor = controls ((ControlLayout::Index) index)->bubbleAnchor.get())
                anchor->showBriefly();
    };
}

EditorInteraction::~EditorInteraction()
{
    juce::Desktop::getInstance().removeFocusChangeListener (this);
    editor.removeMouseListener (this);
    editor.removeComponentListener (this);
    modal.removeComponentListener (this);
    modal.removeKeyListener (this);
    optionsButton.removeKeyListener (this);
    editor.removeKeyListener (this);

    for (int i = 0; i < ControlLayout::numControls; ++i)
        if (auto* control = controlAt ((ControlLayout::Index) i))
            control->removeKeyListener (this);
}

// The lambda captures this, so the traverser must not outlive this object.
std::unique_ptr<juce::ComponentTraverser> EditorInteraction::createTraverser()
{
    return ControlFocusOrder::makeTraverser ([this] (ControlLayout::Index i) { return controlAt (i); }, &optionsButton);
}

// Null both where no AttachedControl exists and where its kind names no widget.
juce::Component* EditorInteraction::controlAt (ControlLayout::Index index) const
{
    auto* control = controls (index);
    return control != nullptr ? control->getComponent() : nullptr;
}

// Null when the control's id is unknown to the tree; callers then leave the key to the host.
juce::RangedAudioParameter* EditorInteraction::parameterAt (ControlLayout::Index index) const
{
    return tree.getParameter (ControlLayout::controls[(size_t) index].parameterId);
}

// Returns the position in Index order, not in Tab order; -1 means the component is not a control.
int EditorInteraction::indexOf (const juce::Component* component) const
{
    if (component == nullptr)
        return -1;

    for (int i = 0; i < ControlLayout::numControls; ++i)
        if (controlAt ((ControlLayout::Index) i) == component)
            return i;

    return -1;
}

// Returning false lets the key travel on to the parent and finally the host.
bool EditorInteraction::keyPressed (const juce::KeyPress& key, juce::Component* origin)
{
    // The editor hears the keys its children left too; it takes them only
    // while it has the keyboard itself: Tab, or the modal overlay's keys
    // while that shows.
    if (origin == &editor)
    {
        if (! editor.hasKeyboardFocus (false))
            return false;

        return modal.isVisible() ? keyPressedOnModal (key) : keyPressedOnPanel (key);
    }

    // While the overlay shows, keys from controls and from the options button go to the modal
    // handler.
    if (modal.isVisible())
        return keyPressedOnModal (key);

    if (origin == &optionsButton)
        return keyPressedOnOptions (key);

    const auto found = indexOf (origin);

    if (found < 0)
        return false;

    const auto index = (ControlLayout::Index) found;

    // Tab is handled before the parameter lookup, so focus still moves on from a control without a
    // parameter.
    if (key.getKeyCode() == juce::KeyPress::tabKey && isCommandFree (key))
    {
        moveFocus (origin, ! key.getModifiers().isShiftDown());
        return true;
    }

    auto* parameter = parameterAt (index);

    if (parameter == nullptr)
        return false;

    if (key.getKeyCode() == juce::KeyPress::returnKey && hasNoModifier (key))
    {
        openTextField (index, true);
        return true;
    }

    // controls(index) is not null here, because indexOf only finds components that belong to an
    // existing control.
    const auto isButton = controls (index)->button != nullptr;

    if (isButton && key.getKeyCode() == juce::KeyPress::spaceKey && hasNoModifier (key))
    {
        // Flips by the normalised value: a value at or above 0.5 goes to plain 0, anything below
        // goes to plain 1. A switch at 0 therefore becomes 1.
        applyAsGesture (*parameter, parameter->getValue() >= 0.5f ? 0.0f : 1.0f);
        showKeyboardUse (index);
        return true;
    }

    // The current value is in plain units; valueAfter returns the next plain value, or nothing
    // when the key is not a stepping key.
    const auto& range = parameter->getNormalisableRange();
    const auto current = range.convertFrom0to1 (parameter->getValue());

    if (const auto next = KeyboardStep::valueAfter (key, range, current))
    {
        applyAsGesture (*parameter, *next);
        showKeyboardUse (index);

        if (auto* anchor = controls (index)->bubbleAnchor.get())
            anchor->showBriefly();

        return true;
    }

    return false;
}

// Handles only Tab; because the editor is not in the traverser's list, forward goes to the first
// stop and backward to the last.
bool EditorInteraction::keyPressedOnPanel (const juce::KeyPress& key)
{
    if (key.getKeyCode() != juce::KeyPress::tabKey || ! isCommandFree (key))
        return false;

    moveFocus (&editor, ! key.getModifiers().isShiftDown());
    return true;
}

bool EditorInteraction::keyPressedOnOptions (const juce::KeyPress& key)
{
    if (key.getKeyCode() == juce::KeyPress::tabKey && isCommandFree (key))
    {
        moveFocus (&optionsButton, ! key.getModifiers().isShiftDown());
        return true;
    }

    // Return and Space are taken even when no menu callback is set, so they never reach the host.
    if ((key.getKeyCode() == juce::KeyPress::returnKey || key.getKeyCode() == juce::KeyPress::spaceKey)
        && hasNoModifier (key))
    {
        // The menu takes the arrows, Return and Escape while it is open.
        if (openOptionsMenu)
            openOptionsMenu();

        return true;
    }

    return false;
}

// Escape closes the overlay. Other keys are taken only while a control or the options button holds
// the focus: Tab, Return, and any key that KeyboardStep would step from the middle of a 0 to 1
// range. None of them changes anything.
bool EditorInteraction::keyPressedOnModal (const juce::KeyPress& key)
{
    if (key.getKeyCode() == juce::KeyPress::escapeKey && hasNoModifier (key))
    {
        modal.dismiss();
        return true;
    }

    // The controls under the overlay are out of reach, but their keys are
    // still the editor's rather than the host's.
    return isFocusStop (juce::Component::getCurrentlyFocusedComponent())
        && (key.getKeyCode() == juce::KeyPress::tabKey
            || key.getKeyCode() == juce::KeyPress::returnKey
            || KeyboardStep::valueAfter (key, juce::NormalisableRange<float> (0.0f, 1.0f), 0.5f).has_value());
}

// Wrapping the single set in begin and end makes the host record one gesture; the plain value is
// converted to 0 to 1 first.
void EditorInteraction::applyAsGesture (juce::RangedAudioParameter& parameter, float plainValue)
{
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (parameter.convertTo0to1 (plainValue));
    parameter.endChangeGesture();
}

// The traverser is rebuilt for each move and gives null only when there are no stops.
// keyboardInUse is set before the focus moves, so globalFocusChanged keeps the mark on the new
// stop.
void EditorInteraction::moveFocus (juce::Component* current, bool forwards)
{
    auto traverser = createTraverser();
    auto* next = forwards ? traverser->getNextComponent (current) : traverser->getPreviousComponent (current);

    if (next == nullptr)
        return;

    keyboardInUse = true;
    next->grabKeyboardFocus();
    focusMark.markAround (next);
}

// Only the controls with widgets and the options button count as stops; the editor and the modal
// do not.
bool EditorInteraction::isFocusStop (const juce::Component* component) const
{
    return component != nullptr && (component == &optionsButton || indexOf (component) >= 0);
}

void EditorInteraction::showKeyboardUse (ControlLayout::Index index)
{
    keyboardInUse = true;
    focusMark.markAround (controlAt (index));
}

// Refused while the overlay shows or when the control has no widget or parameter. The bubble and
// the mark are cleared so they do not overlap the field.
void EditorInteraction::openTextField (ControlLayout::Index index, bool byKeyboard)
{
    auto* control = controlAt (index);
    auto* parameter = parameterAt (index);

    if (control == nullptr || parameter == nullptr || modal.isVisible())
        return;

    valueBubble.hide();
    focusMark.markAround (nullptr);
    fieldOpenedByKeyboard = byKeyboard;
    textField.open (*control, *parameter, scale);
}

// Reached for any click in the editor, controls included. Clearing keyboardInUse means later focus
// changes draw no mark until a key is used again.
void EditorInteraction::mouseDown (const juce::MouseEvent& e)
{
    keyboardInUse = false;
    focusMark.markAround (nullptr);

    // A click anywhere but in the field closes it without a change.
    if (textField.isOpen() && e.originalComponent != &textField && ! textField.isParentOf (e.originalComponent))
        textField.cancel();
}

void EditorInteraction::mouseUp (const juce::MouseEvent& e)
{
    // Ctrl-click (Command-click on a Mac): a click without a drag, so it
    // stays apart from the Ctrl-drag of velocity mode.
    const auto found = indexOf (e.originalComponent);

    // Needs the command modifier, the left button and no drag, so a Ctrl-drag never opens the
    // field.
    if (found < 0 || ! e.mods.isCommandDown() || ! e.mods.isLeftButtonDown() || e.mouseWasDraggedSinceMouseDown())
        return;

    // Buttons get no field; only sliders do.
    if (controls ((ControlLayout::Index) found)->slider == nullptr)
        return;

    openTextField ((ControlLayout::Index) found, false);
}

// The mark follows the focus only onto stops and only while the keyboard is in use, so a click
// that focuses a control draws none.
void EditorInteraction::globalFocusChanged (juce::Component* focused)
{
    if (! isFocusStop (focused) || ! keyboardInUse)
        focusMark.markAround (nullptr);
    else
        focusMark.markAround (focused);
}

void EditorInteraction::componentVisibilityChanged (juce::Component& component)
{
    if (&component != &modal)
        return;

    // On showing, the field, bubble and mark are cleared and the focused stop is remembered; on
    // hiding, that stop gets the keyboard back.
    if (modal.isVisible())
    {
        // The overlay takes the keyboard, so that Escape reaches it.
        textField.cancel();
        valueBubble.hide();
        focusMark.markAround (nullptr);

        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        // Only a stop is remembered; focus on the editor or elsewhere is not restored.
        focusBeforeModal = isFocusStop (focused) ? focused : nullptr;
        modal.setWantsKeyboardFocus (true);
        modal.grabKeyboardFocus();
    }
    else if (auto* control = focusBeforeModal.getComponent())
    {
        // The safe pointer turns null if the control was deleted while the overlay showed, so no
        // dangling pointer is focused.
        focusBeforeModal = nullptr;

        if (control->isShowing())
            control->grabKeyboardFocus();
    }
}

// Only resizes of the editor matter: a field opened at the old size is cancelled, and the mark is
// redrawn around the same control at its new bounds, or cleared when the mouse is in use.
void EditorInteraction::componentMovedOrResized (juce::Component& component, bool, bool wasResized)
{
    if (&component != &editor || ! wasResized)
        return;

    textField.cancel();
    focusMark.markAround (keyboardInUse ? focusMark.markedControl() : nullptr);
}
