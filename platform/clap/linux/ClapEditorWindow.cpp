#include "ClapEditorWindow.h"

#include "ClapRepaintTracker.h"
#include "ClapKeyForwarding.h"
#include "ClapX11Display.h"

namespace solvane::clap
{
ClapEditorWindow::ClapEditorWindow (std::unique_ptr<juce::AudioProcessorEditor> e)
    : editor (std::move (e))
{
    setOpaque (true);
    ClapRepaintTracker::installOn (*this);
    addAndMakeVisible (*editor);
    fitToEditor();
    editor->addComponentListener (this);
}

ClapEditorWindow::~ClapEditorWindow()
{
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

bool ClapEditorWindow::attachTo (clap_xwnd parent)
{
    if (parent == 0)
        return false;

    if (isOnDesktop())
        removeFromDesktop();

    setVisible (false);
    hostWindow = parent;
    addToDesktop (0, reinterpret_cast<void*> (parent));
    setVisible (true);

    // Some hosts show their window as soon as the editor is in it; the
    // reparenting and the first map must reach the server before that.
    X11Display::flush();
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
    return KeyForwarding::sendToHost (hostWindow, key);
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
