// libFuzzer entry for the state inputs and typed value texts; built only by scripts/fuzz-state.sh.
#include "StateInputExercise.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // One processor for the whole run, so that each input starts from whatever
    // state the previous ones left. Both are left alive at exit: the framework's
    // shutdown cannot run after the static objects it uses have gone.
    static auto* framework = new juce::ScopedJuceInitialiser_GUI();
    static auto* processor = new SolvanePhaserAudioProcessor();
    juce::ignoreUnused (framework);

    auto failure = exerciseStateInput (*processor, data, size);

    if (failure.isEmpty())
        failure = exerciseValueText (*processor, data, size);

    if (failure.isNotEmpty())
    {
        std::fprintf (stderr, "%s\n", failure.toRawUTF8());
        std::abort();
    }

    return 0;
}
