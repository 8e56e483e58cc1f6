#include "AudioProcessorEditorWithModals.h"

#include <algorithm>
#include <vector>

namespace orbm::Legacy
{
namespace
{
    // Every open editor's look-and-feel, oldest first. When the editor whose
    // look-and-feel is the desktop default closes while others stay open, the
    // newest remaining one takes over, so their menus, tooltips and bubbles keep
    // the plug-in's style. Message thread only.
    std::vector<juce::LookAndFeel*>& openEditorLooks()
    {
        static std::vector<juce::LookAndFeel*> looks;
        return looks;
    }
}

AudioProcessorEditorWithModals::AudioProcessorEditorWithModals (juce::AudioProcessor& p)
    : juce::AudioProcessorEditor (p)
{
    openEditorLooks().push_back (&editorLookAndFeel);

    // The modal has built its OK and Cancel buttons with their icons, labels and
    // colours; the panel starts at its standard size.
    modal.bodyWidth = modalBodyWidth;
    modal.bodyHeight = modalBodyHeight;
}

AudioProcessorEditorWithModals::~AudioProcessorEditorWithModals()
{
    auto& looks = openEditorLooks();
    looks.erase (std::remove (looks.begin(), looks.end(), &editorLookAndFeel), looks.end());

    auto& desktop = juce::Desktop::getInstance();

    if (&desktop.getDefaultLookAndFeel() == &editorLookAndFeel)
        desktop.setDefaultLookAndFeel (looks.empty() ? nullptr : looks.back());
}
}
