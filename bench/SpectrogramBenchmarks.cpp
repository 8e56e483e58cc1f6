// The spectrogram of a ten-minute stereo file, as solvane-render draws it
// beside the rendered audio: the processed signal alone, and with the dry
// signal and the per-channel change plots.

#include "spectrogram/SpectrogramPicture.h"

#include <benchmark/benchmark.h>

#include <map>

namespace
{
    constexpr double rate = 48000.0;

    // Ten minutes of noise and a sine, so every FFT has real work in it.
    const juce::AudioBuffer<float>& tenMinutes (int seed)
    {
        static std::map<int, juce::AudioBuffer<float>> made;
        auto& audio = made[seed];

        if (audio.getNumSamples() == 0)
        {
            audio.setSize (2, (int) (600.0 * rate));
            juce::Random random (seed);

            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < audio.getNumSamples(); ++i)
                    audio.setSample (ch, i, 0.1f * (random.nextFloat() - 0.5f) + 0.3f * (float) std::sin (0.0654 * i));
        }

        return audio;
    }

    void BM_SpectrogramOfTenMinutes (benchmark::State& state)
    {
        const auto withDry = state.range (0) != 0;
        const auto& processed = tenMinutes (1);
        const auto* dry = withDry ? &tenMinutes (2) : nullptr;

        solvane::render::SpectrogramRequest request;
        request.height = withDry ? 1100 : 560;
        std::string error;

        for (auto _ : state)
        {
            auto picture = solvane::render::makeSpectrogram (processed, dry, rate, request, error);
            benchmark::DoNotOptimize (picture);
        }
    }

    BENCHMARK (BM_SpectrogramOfTenMinutes)->Arg (0)->Arg (1)->Unit (benchmark::kMillisecond)->Iterations (2);
}
