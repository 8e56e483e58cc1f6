#include "PresetFileDialog.h"

namespace
{
    int flagsFor (PresetFileDialog::Mode mode)
    {
        using B = juce::FileBrowserComponent;

        return mode == PresetFileDialog::Mode::save ? (B::saveMode | B::canSelectFiles | B::warnAboutOverwriting)
                                                    : (B::openMode | B::canSelectFiles);
    }
}

PresetFileDialogParts::Browser::Browser (int flags, const juce::File& start)
    : filter ("*.xml", {}, "Presets"),
      browser (flags, start, &filter, nullptr)
{
}

PresetFileDialog::PresetFileDialog (Mode mode, const juce::File& start, const juce::Component& openedFrom)
    : PresetFileDialogParts::Browser (flagsFor (mode), start),
      juce::FileChooserDialogBox (titleFor (mode), {}, browser, mode == Mode::save,
                                  browser.findColour (juce::AlertWindow::backgroundColourId), nullptr),
      scale (juce::Component::getApproximateScaleFactorForComponent (&openedFrom)),
      editor (const_cast<juce::Component*> (&openedFrom))
{
    // Made again on the desktop, now with the frame and at the editor's scale.
    setUsingNativeTitleBar (true);
}

PresetFileDialog::~PresetFileDialog() = default;

float PresetFileDialog::getDesktopScaleFactor() const
{
    return scale * juce::Desktop::getInstance().getGlobalScaleFactor();
}

void PresetFileDialog::launch (std::function<void (const juce::File&)> onClose)
{
    // Over the editor when it is on the screen; else in the middle of it.
    auto* over = editor.getComponent();
    centreWithDefaultSize (over != nullptr && over->isShowing() ? over : nullptr);
    setVisible (true);

    juce::Component::SafePointer<PresetFileDialog> safeThis (this);

    enterModalState (true, juce::ModalCallbackFunction::create ([safeThis, onClose] (int result)
    {
        if (safeThis == nullptr)
            return;

        const auto chosen = result != 0 && safeThis->browser.getNumSelectedFiles() > 0
                              ? safeThis->browser.getSelectedFile (0)
                              : juce::File();

        // Gone from the screen before anything else is asked or shown.
        safeThis->setVisible (false);
        safeThis->removeFromDesktop();

        if (onClose)
            onClose (chosen);
    }), false);
}
