/*
 * Renders the editor off screen in three states. Each function sets the processor's GUI size,
 * builds a fresh editor, optionally changes a parameter or opens the About panel, and snapshots
 * the editor's whole bounds at scale 1. Each editor is destroyed when its function returns.
 * inSyncMode also puts lfo_sync back to its earlier value, so calls on one processor do not carry
 * sync state over to each other.
 */
#include "EditorPictures.h"

#include "SolvanePhaserAudioProcessor.h"
#include "SolvanePhaserAudioProcessorEditor.h"
#include "OptionsMenuItems.h"

#include <memory>

namespace EditorPictures
{
namespace
{
    std::unique_ptr<SolvanePhaserAudioProcessorEditor> openEditor (SolvanePhaserAudioProcessor& processor, float scale)
    {
        // The size is set before the editor exists, so the editor is built with the new size
        // already in place.
        processor.setGuiSize (scale);
        return std::make_unique<SolvanePhaserAudioProcessorEditor> (processor, processor.getParameterTree());
    }

    juce::Image snapshotOf (juce::Component& editor)
    {
        return editor.createComponentSnapshot (editor.getLocalBounds(), true, 1.0f);
    }
}

juce::Image atSize (SolvanePhaserAudioProcessor& processor, float scale)
{
    auto editor = openEditor (processor, scale);
    return snapshotOf (*editor);
}

juce::Image inSyncMode (SolvanePhaserAudioProcessor& processor, float scale)
{
    auto* sync = processor.getParameterTree().getParameter ("lfo_sync");
    const auto wasOn = sync->getValue();
    // Forced on before the editor is built, so the editor is created already in sync mode.
    sync->setValueNotifyingHost (1.0f);

    auto editor = openEditor (processor, scale);
    const auto picture = snapshotOf (*editor);

    // The editor is released first, so restoring the parameter does not reach a live editor.
    editor.reset();
    sync->setValueNotifyingHost (wasOn);
    return picture;
}

juce::Image withAboutOpen (SolvanePhaserAudioProcessor& processor, float scale)
{
    auto editor = openEditor (processor, scale);
    editor->optionsMenu.handleMenuResult (orbm::Legacy::OptionsMenuItems::about);

    // No message loop runs here: step the overlay's fade and blur by hand until done.
    for (int tick = 0; tick < 20 && editor->modal.isTimerRunning(); ++tick)
        editor->modal.timerCallback();

    // Bring the first lines of the credits up into the window.
    auto& window = editor->about.window;
    // The scroll position is set directly, and one timer tick is run so the window takes it up
    // before the snapshot.
    window.scrollPosition = 14.0f;
    window.timerCallback();

    return snapshotOf (*editor);
}
}
