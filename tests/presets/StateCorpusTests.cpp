#include "StateInputExercise.h"

#include <gtest/gtest.h>

// Every input the fuzz target started from, and every input that once broke it,
// stays a regression case here.
TEST (StateCorpus, EveryInputLeavesALegalStateThatSavesAndRestoresUnchanged)
{
    const auto folder = juce::File (SOLVANE_SOURCE_DIR).getChildFile ("tests/presets/corpus");
    auto inputs = folder.findChildFiles (juce::File::findFiles, false, "*.bin;*.xml;*.txt");
    ASSERT_FALSE (inputs.isEmpty()) << folder.getFullPathName();
    inputs.sort();

    for (const auto& input : inputs)
    {
        juce::MemoryBlock bytes;
        ASSERT_TRUE (input.loadFileAsData (bytes)) << input.getFileName();

        SolvanePhaserAudioProcessor processor;
        EXPECT_EQ (exerciseStateInput (processor, bytes.getData(), bytes.getSize()), juce::String())
            << input.getFileName();
        EXPECT_EQ (exerciseValueText (processor, bytes.getData(), bytes.getSize()), juce::String())
            << input.getFileName();
    }
}
