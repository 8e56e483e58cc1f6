// What silence costs: sixteen instances, as on sixteen empty tracks, through
// our CLAP host for a minute of audio each, after a second of sound they ring
// out from. Three hosts: one that calls every block and a plug-in that does
// the full work on each (as before the plug-in could rest), one that calls
// every block with the input flagged constant zero, and one that stops
// calling once the plug-in says it may sleep. And one instance on music, with
// and without the shortcut, which must cost the same. The time is CPU time
// for the whole minute: divided by 16 and by 60 s, it is one instance's share
// of a core.

#include "ClapPluginFactory.h"
#include "ClapPluginInstance.h"
#include "SolvanePhaserAudioProcessor.h"
#include "host/ClapPluginHost.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace
{
using solvane::host::ClapPluginHost;

constexpr double sampleRate = 48000.0;
constexpr uint32_t blockFrames = 512;
constexpr int blocksPerMinute = (int) (60.0 * sampleRate / blockFrames);

enum class SilentHost
{
    fullWork,       // calls every block; the plug-in runs its chains on silence
    keepsCalling,   // calls every block, input flagged constant zero
    letsItSleep     // stops calling after the plug-in answers sleep
};

struct Channels
{
    Channels() : data (2, std::vector<float> (blockFrames)) { pointers = { data[0].data(), data[1].data() }; }
    float* const* get() noexcept { return pointers.data(); }

    std::vector<std::vector<float>> data;
    std::vector<float*> pointers;
};

std::unique_ptr<ClapPluginHost> startedInstance (bool shortcut)
{
    std::string error;
    auto plugin = ClapPluginHost::create (solvane::clap::pluginFactory(), "com.orbellinemachines.solvanePhaser", error);
    solvane::clap::ClapPluginInstance::from (&plugin->plugin())->getPhaser()->setRestShortcut (shortcut);
    plugin->activate (sampleRate, blockFrames);
    plugin->startProcessing();
    return plugin;
}

// Something like music: two voices of harmonics and a little noise, never silent.
void fillMusic (Channels& in, int block, std::mt19937& rng)
{
    std::uniform_real_distribution<float> noise (-0.02f, 0.02f);

    for (size_t ch = 0; ch < 2; ++ch)
        for (uint32_t j = 0; j < blockFrames; ++j)
        {
            const double t = (block * (double) blockFrames + j) / sampleRate;
            const double voice = 0.3 * std::sin (2.0 * M_PI * 110.0 * t) + 0.15 * std::sin (2.0 * M_PI * 330.0 * t)
                               + 0.1 * std::sin (2.0 * M_PI * (440.0 + 2.0 * ch) * t) * (0.5 + 0.5 * std::sin (2.0 * M_PI * 0.7 * t));
            in.data[ch][j] = (float) voice + noise (rng);
        }
}

void silentTracks (benchmark::State& state)
{
    const auto host = (SilentHost) state.range (0);
    constexpr int instances = 16;

    for (auto _ : state)
    {
        state.PauseTiming();
        std::vector<std::unique_ptr<ClapPluginHost>> plugins;
        Channels in, out;
        std::mt19937 rng (1);

        for (int i = 0; i < instances; ++i)
        {
            plugins.push_back (startedInstance (host != SilentHost::fullWork));

            for (int b = 0; b < (int) (sampleRate / blockFrames); ++b)
            {
                fillMusic (in, b, rng);
                plugins.back()->process (in.get(), out.get(), 2, blockFrames);
            }
        }

        for (auto& channel : in.data)
            std::fill (channel.begin(), channel.end(), 0.0f);

        std::vector<bool> asleep (instances, false);
        state.ResumeTiming();

        for (int b = 0; b < blocksPerMinute; ++b)
        {
            for (int i = 0; i < instances; ++i)
            {
                auto& plugin = *plugins[(size_t) i];

                if (asleep[(size_t) i])
                {
                    plugin.skipFrames (blockFrames);
                    continue;
                }

                plugin.inputConstantMask = host == SilentHost::fullWork ? 0 : 3;
                const auto status = plugin.process (in.get(), out.get(), 2, blockFrames);
                asleep[(size_t) i] = host == SilentHost::letsItSleep && status == CLAP_PROCESS_SLEEP;
            }
        }

        state.PauseTiming();
        plugins.clear();
        state.ResumeTiming();
    }
}

void musicTrack (benchmark::State& state)
{
    auto plugin = startedInstance (state.range (0) != 0);
    std::vector<Channels> music (64);
    std::mt19937 rng (2);

    for (int b = 0; b < 64; ++b)
        fillMusic (music[(size_t) b], b, rng);

    Channels out;

    for (auto _ : state)
        for (int b = 0; b < blocksPerMinute; ++b)
            plugin->process (music[(size_t) (b % 64)].get(), out.get(), 2, blockFrames);
}
} // namespace

BENCHMARK (silentTracks)->Name ("BM_SixteenSilentTracksForAMinute")->ArgName ("host")
    ->Arg ((int) SilentHost::fullWork)->Arg ((int) SilentHost::keepsCalling)->Arg ((int) SilentHost::letsItSleep)
    ->Unit (benchmark::kMillisecond)->Iterations (2);

BENCHMARK (musicTrack)->Name ("BM_OneTrackOfMusicForAMinute")->ArgName ("shortcut")->Arg (0)->Arg (1)
    ->Unit (benchmark::kMillisecond)->Iterations (2);
