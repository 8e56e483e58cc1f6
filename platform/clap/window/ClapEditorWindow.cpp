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
}

std::unique_ptr<ClapEditorWindow> ClapEditorWindow::forProcessor (juce::AudioProcessor& processor)
{
    // The processor's one editor is ours to own; one owned elsewhere is not.
    if (processor.getActiveEditor() != nullptr)
        return nullptr;

    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());

    if (editor == nullptr)
        return nullptr;

    return std::make_unique<ClapEditorWindow> (std::move (editor));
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
