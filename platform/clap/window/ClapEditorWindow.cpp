#include "ClapEditorWindow.h"

#include "ClapNativeWindow.h"

namespace solvane::clap
{
ClapEditorWindow::ClapEditorWindow (std::unique_ptr<juce::AudioProcessorEditor> e)
    : editor (std::move (e))
{
    setOpaque (true);
    NativeWindow::prepare (*this);
    addAndMakeVisible (*editor);
    fitToEditor();
    editor->addComponentListener (this);
    addMouseListener (this, true);
    juce::Desktop::getInstance().addFocusChangeListener (this);
}

ClapEditorWindow::~ClapEditorWindow()
{
    juce::Desktop::getInstance().removeFocusChangeListener (this);
    removeMouseListener (this);
    editor->removeComponentListener (this);

    // The editor goes first, while its window still exists, the way it goes
    // in a stand-alone window.
    removeChildComponent (editor.get());
    editor.reset();
    removeFromDesktop();
}

void ClapEditorWindow::setHostScale (float scale)
{
    editor->setScaleFactor (scale);
    fitToEditor();
}

bool ClapEditorWindow::attachTo (void* parent)
{
    if (parent == nullptr)
        return false;

    if (isOnDesktop())
        removeFromDesktop();

    setVisible (false);
    hostWindow = parent;
    addToDesktop (0, parent);
    setVisible (true);

    // Some hosts show their window as soon as the editor is in it; the
    // reparenting and the first map must reach the server before that.
    NativeWindow::flush();
    return isAttached();
}

bool ClapEditorWindow::isAttached() const
{
    return getPeer() != nullptr;
}

void ClapEditorWindow::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}

bool ClapEditorWindow::keyPressed (const juce::KeyPress& key)
{
    return NativeWindow::sendKeyToHost (hostWindow, key);
}

void ClapEditorWindow::mouseDown (const juce::MouseEvent& e)
{
    // The framework has moved the keyboard to the clicked control already,
    // before this listener hears of the click, unless the window system
    // refused its window the focus (an X server does, under a window
    // manager); then the window takes it and the control is given the
    // keyboard again.
    auto* target = e.originalComponent;

    while (target != nullptr && target != this && ! (target->getWantsKeyboardFocus() && target->isEnabled()))
        target = target->getParentComponent();

    auto* peer = getPeer();

    if (target == nullptr || target == this || peer == nullptr || ! target->getMouseClickGrabsKeyboardFocus()
        || ! target->isShowing())
        return;

    if (! target->hasKeyboardFocus (false))
    {
        if (! NativeWindow::takeKeyboardFocus (*peer))
            return;

        target->grabKeyboardFocus();
    }

    if (target->hasKeyboardFocus (false))
        rememberFocus (*target);
}

void ClapEditorWindow::globalFocusChanged (juce::Component* focused)
{
    // A text field closes when it loses the keyboard, so it is left alone.
    if (focused != nullptr && focused != remembered.getComponent() && isParentOf (focused)
        && dynamic_cast<juce::TextEditor*> (focused) == nullptr)
        rememberFocus (*focused);
}

void ClapEditorWindow::rememberFocus (juce::Component& focused)
{
    // Under an X window manager the focus goes back and forth between the
    // host's window and ours, and on each return the framework gives the
    // keyboard back to the component that had it when the window last lost
    // it, which may be one the user has left since (the control clicked
    // before, a control under the About panel). It takes note of that
    // component only when the window loses the focus; losing it here, for a
    // moment, makes it note the one that has the keyboard now.
    auto* peer = getPeer();

    if (rememberingFocus || peer == nullptr || ! focused.hasKeyboardFocus (false))
        return;

    const juce::ScopedValueSetter<bool> guard (rememberingFocus, true);
    remembered = &focused;
    peer->handleFocusLoss();

    if (! peer->isFocused())
        NativeWindow::takeKeyboardFocus (*peer);

    focused.grabKeyboardFocus();
}

void ClapEditorWindow::componentMovedOrResized (juce::Component&, bool, bool wasResized)
{
    if (! wasResized)
        return;

    const auto before = getLocalBounds();
    fitToEditor();

    if (getLocalBounds() != before && onResizedByEditor)
        onResizedByEditor (getWidth(), getHeight());
}

void ClapEditorWindow::fitToEditor()
{
    const auto area = getLocalArea (editor.get(), editor->getLocalBounds());
    setSize (area.getWidth(), area.getHeight());
}
}
