// Cost of the audio path: the real processBlock against the bare all-pass
// chain written the plain way, stereo, 48 kHz, 512-sample blocks. The
// "realtime" counter is seconds of audio processed per second of CPU time,
// i.e. how many times faster than real time.

#include "AllPassStage.h"
#include "SolvanePhaserAudioProcessor.h"

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int numBlocks = 64;  // distinct input blocks, so the sweep and the signal keep moving

juce::AudioBuffer<float> makeInput()
{
    juce::AudioBuffer<float> input (2, blockSize * numBlocks);
    juce::Random random (42);

    for (int c = 0; c < 2; ++c)
        for (int j = 0; j < input.getNumSamples(); ++j)
            input.setSample (c, j, random.nextFloat() - 0.5f);

    return input;
}

void setRealtimeCounter (benchmark::State& state)
{
    state.SetItemsProcessed (state.iterations() * blockSize);
    state.counters["realtime"] = benchmark::Counter ((double) state.iterations() * blockSize / sampleRate,
                                                     benchmark::Counter::kIsRate);
}

// The plugin as a host runs it: default settings (triangle LFO at 1 Hz,
// feedback, depth, stereo offset), only the pole count changed. The second
// argument turns off the fused multiply-adds in the chains.
void processBlockFloatStereo (benchmark::State& state)
{
    SolvanePhaserAudioProcessor processor;
    processor.setFusedChains (state.range (1) != 0);
    auto* poles = processor.getParameterTree().getParameter ("poles");
    poles->setValueNotifyingHost (poles->convertTo0to1 ((float) state.range (0)));
    processor.prepareToPlay (sampleRate, blockSize);

    const auto input = makeInput();
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    int block = 0;

    for (auto _ : state)
    {
        for (int c = 0; c < 2; ++c)
            buffer.copyFrom (c, 0, input, c, block * blockSize, blockSize);

        processor.processBlock (buffer, midi);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
        block = (block + 1) % numBlocks;
    }

    setRealtimeCounter (state);
}

// The bare chain, the plain way: per sample the coefficient division, then
// stages n-1 down to 0; one channel after the other. No feedback, no LFO,
// no depth, gain or mix.
void plainAllPassChain (benchmark::State& state)
{
    const int numPoles = (int) state.range (0);
    std::array<std::array<AllPassStage, 64>, 2> stages {};

    std::vector<float> sweep ((size_t) blockSize);
    for (int j = 0; j < blockSize; ++j)
        sweep[(size_t) j] = 0.05f + 0.3f * (float) j / (float) blockSize;

    const auto input = makeInput();
    juce::AudioBuffer<float> buffer (2, blockSize);
    int block = 0;

    for (auto _ : state)
    {
        for (int c = 0; c < 2; ++c)
            buffer.copyFrom (c, 0, input, c, block * blockSize, blockSize);

        for (int c = 0; c < 2; ++c)
        {
            auto* samples = buffer.getWritePointer (c);
            auto& chain = stages[(size_t) c];

            for (int j = 0; j < blockSize; ++j)
            {
                const float p = sweep[(size_t) j];
                const double a = (1.0 - (double) p) / ((double) p + 1.0);
                double y = samples[j];

                for (int i = numPoles - 1; i >= 0; --i)
                    y = chain[(size_t) i].process (y, a);

                samples[j] = (float) y;
            }
        }

        benchmark::DoNotOptimize (buffer.getReadPointer (0));
        block = (block + 1) % numBlocks;
    }

    setRealtimeCounter (state);
}
} // namespace

BENCHMARK (processBlockFloatStereo)->Name ("ProcessBlock/float/stereo")->ArgNames ({ "poles", "fused" })
    ->ArgsProduct ({ { 4, 14, 64 }, { 1, 0 } });
BENCHMARK (plainAllPassChain)->Name ("PlainAllPassChain/stereo")->Arg (4)->Arg (14)->Arg (64);
