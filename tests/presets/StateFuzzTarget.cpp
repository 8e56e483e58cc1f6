// libFuzzer entry for the state inputs; built only by scripts/fuzz-state.sh.
#include "StateInputExercise.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    static juce::ScopedJuceInitialiser_GUI framework;
    static SolvanePhaserAudioProcessor processor;

    const auto failure = exerciseStateInput (processor, data, size);

    if (failure.isNotEmpty())
    {
        std::fprintf (stderr, "%s\n", failure.toRawUTF8());
        std::abort();
    }

    return 0;
}
