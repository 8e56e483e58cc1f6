// The plug-in as the formats see it: the framework's entry that creates the
// processor, and the processor's editor. This is the one place where the
// processor and the editor meet, so neither layer below includes the other.

#include "SolvanePhaserAudioProcessor.h"
#include "SolvanePhaserAudioProcessorEditor.h"

juce::AudioProcessorEditor* SolvanePhaserAudioProcessor::createEditor()
{
    return new SolvanePhaserAudioProcessorEditor (*this, parameters);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new SolvanePhaserAudioProcessor();
}
