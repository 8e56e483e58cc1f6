#pragma once

#include "ORBMLaF.h"
#include "About.h"
#include "Modal.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace orbm::Legacy
{
// The maker's common editor base: the framework editor with the plug-in's
// look-and-feel, the About panel and the in-window modal overlay that shows it.
// The derived editor makes the look-and-feel the desktop default and adds the
// modal to itself last, so that it lies above everything when shown.
class AudioProcessorEditorWithModals : public juce::AudioProcessorEditor
{
public:
    explicit AudioProcessorEditorWithModals (juce::AudioProcessor& processor);
    ~AudioProcessorEditorWithModals() override;

    orbm::ORBMLaF editorLookAndFeel;
    orbm::About about;
    orbm::Modal modal;

    static constexpr int modalBodyWidth = 300;
    static constexpr int modalBodyHeight = 100;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AudioProcessorEditorWithModals)
};
}
