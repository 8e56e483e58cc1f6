/*
 * Renames the stand-alone window's title-bar button once the editor is inside that window. It
 * calls `rename` on construction and again on every parent hierarchy change of the editor, because
 * the editor may be created before it is put in the window. The destructor removes the listener.
 */
#include "StandaloneWindowButton.h"

StandaloneWindowButton::StandaloneWindowButton (juce::Component& e) : editor (e)
{
    editor.addComponentListener (this);
    rename();
}

StandaloneWindowButton::~StandaloneWindowButton()
{
    editor.removeComponentListener (this);
}

const juce::String& StandaloneWindowButton::name()
{
    // Built once and decoded as UTF-8.
    static const juce::String text = juce::String::fromUTF8 ("Audio/MIDI\xe2\x80\xa6");
    return text;
}

void StandaloneWindowButton::componentParentHierarchyChanged (juce::Component&)
{
    rename();
}

void StandaloneWindowButton::rename()
{
    auto* window = editor.getTopLevelComponent();

    // Does nothing while the editor has no window yet, or while it is the top-level component
    // itself.
    if (window == nullptr || window == &editor)
        return;

    // The window's own children, not the editor's: the title bar's button.
    for (auto* child : window->getChildren())
    {
        if (auto* button = dynamic_cast<juce::TextButton*> (child))
        {
            // `isParentOf` skips the panel's own "Options" button inside the editor. Once renamed,
            // the button no longer matches, so repeated calls leave it as it is.
            if (button->getButtonText() == "Options" && ! button->isParentOf (&editor))
            {
                button->setButtonText (name());
                button->setTooltip ("Audio and MIDI settings");
                button->repaint();
            }
        }
    }
}
