#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>

namespace orbm::Legacy
{
// Placeholder until the oscillator lands: holds the members the processor
// touches so that the shell builds.
class LFO
{
public:
    struct LookUpTables
    {
    };

    LFO() = default;

    double phase = 0.0;
    double increment = 0.0;
    double amount = 0.0;
    double lfoSampleRate = 44100.0;
    double current = 0.0;
    double target = 0.0;
    double step = 0.0;
    double slewSamples = 1.0;
    std::atomic<int> shape { 1 };
};
}
