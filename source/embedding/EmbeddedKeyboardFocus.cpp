#include "EmbeddedKeyboardFocus.h"

#include "X11KeyboardFocus.h"

namespace solvane::embedding
{
EmbeddedKeyboardFocus::EmbeddedKeyboardFocus (juce::Component& a)
    : area (a)
{
    area.addMouseListener (this, true);
    juce::Desktop::getInstance().addFocusChangeListener (this);
}

EmbeddedKeyboardFocus::~EmbeddedKeyboardFocus()
{
    juce::Desktop::getInstance().removeFocusChangeListener (this);
    area.removeMouseListener (this);
}

void EmbeddedKeyboardFocus::mouseDown (const juce::MouseEvent& e)
{
    // The framework has moved the keyboard to the clicked control already,
    // before this listener hears of the click, unless the X server refused
    // its window the X focus; then the window takes it and the control is
    // given the keyboard again.
    auto* target = e.originalComponent;

    while (target != nullptr && target != &area && ! (target->getWantsKeyboardFocus() && target->isEnabled()))
        target = target->getParentComponent();

    auto* peer = area.getPeer();

    if (target == nullptr || target == &area || peer == nullptr || ! target->getMouseClickGrabsKeyboardFocus()
        || ! target->isShowing())
        return;

    if (! target->hasKeyboardFocus (false))
    {
        if (! X11KeyboardFocus::takeFor (*peer))
            return;

        target->grabKeyboardFocus();
    }

    if (target->hasKeyboardFocus (false))
    {
        rememberFocus (*target);
        lastFocusingClick = juce::Time::getMillisecondCounter();
    }
}

void EmbeddedKeyboardFocus::globalFocusChanged (juce::Component* focused)
{
    // A text field closes when it loses the keyboard, so it is left alone:
    // one opened by the click (a Ctrl-click) keeps it.
    if (focused != nullptr && (! area.isParentOf (focused) || dynamic_cast<juce::TextEditor*> (focused) != nullptr))
        return;

    // Some hosts (Ardour's plug-in window) give the X focus to a window of
    // their own when the window manager tells them of the click that
    // activated their window, which may come after the click reached us: the
    // keyboard then leaves the control just clicked, with the pointer still on
    // it, and comes back to whatever the framework picks when the X focus
    // returns. Right after such a click the keyboard goes back to the clicked
    // control. Too soon for a key of the user's (a Tab), and a click on the
    // host's window moves the pointer away first.
    constexpr juce::uint32 hostsAnswerToTheClickMs = 300;

    if (focused != remembered.getComponent() && remembered != nullptr && remembered->isShowing()
        && juce::Time::getMillisecondCounter() - lastFocusingClick < hostsAnswerToTheClickMs && pointerIsInArea())
    {
        auto* peer = area.getPeer();

        if (peer != nullptr && (peer->isFocused() || X11KeyboardFocus::takeFor (*peer)))
            remembered->grabKeyboardFocus();

        return;
    }

    if (focused != nullptr && focused != remembered.getComponent())
        rememberFocus (*focused);
}

bool EmbeddedKeyboardFocus::pointerIsInArea() const
{
    return area.getScreenBounds().contains (juce::Desktop::getInstance().getMainMouseSource().getScreenPosition().roundToInt());
}

void EmbeddedKeyboardFocus::rememberFocus (juce::Component& focused)
{
    // Under a window manager the X focus goes back and forth between the
    // host's window and ours, and on each return the framework gives the
    // keyboard back to the component that had it when the window last lost
    // it, which may be one the user has left since (the control clicked
    // before, a control under the About panel). It takes note of that
    // component only when the window loses the focus; losing it here, for a
    // moment, makes it note the one that has the keyboard now.
    auto* peer = area.getPeer();

    if (rememberingFocus || peer == nullptr || ! focused.hasKeyboardFocus (false))
        return;

    const juce::ScopedValueSetter<bool> guard (rememberingFocus, true);
    remembered = &focused;
    peer->handleFocusLoss();

    if (! peer->isFocused())
        X11KeyboardFocus::takeFor (*peer);

    focused.grabKeyboardFocus();
}
}
