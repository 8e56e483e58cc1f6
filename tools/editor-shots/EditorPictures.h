#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class SolvanePhaserAudioProcessor;

// Pictures of the editor as a user sees it, drawn off screen.
namespace EditorPictures
{
    // The editor opened at the given size factor.
    juce::Image atSize (SolvanePhaserAudioProcessor& processor, float scale);

    // The editor with the LFO synced to the host tempo, which shows the tempo
    // division groups around the speed knob.
    juce::Image inSyncMode (SolvanePhaserAudioProcessor& processor, float scale);

    // The editor with the About panel chosen from the options menu, once the
    // overlay has faded in and the credits have crawled into view.
    juce::Image withAboutOpen (SolvanePhaserAudioProcessor& processor, float scale);
}
