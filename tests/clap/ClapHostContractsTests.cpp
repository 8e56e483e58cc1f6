// What a host may rely on beyond the audio itself: a reset clears the ring and
// nothing else, the tail the plug-in reports is as long as the ring really
// is, and silence costs nothing: the plug-in says when it may sleep, a silent
// block at rest comes out flagged as silence and is exactly what the full
// work would give, and a sleep loses nothing of the sound that wakes it.

#include "AllocationCounter.h"
#include "ClapParamId.h"
#include "ClapTestSupport.h"
#include "SolvanePhaserAudioProcessor.h"
#include "processor/ProcessorProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using namespace clap_test;
using solvane::clap::paramIdFor;
using solvane::host::ClapPluginHost;

namespace
{
constexpr double rate = 48000.0;
constexpr uint32_t frames = 512;
constexpr uint32_t endless = (uint32_t) std::numeric_limits<int32_t>::max();

struct Setting
{
    const char* id;
    double value;
};

std::unique_ptr<ClapPluginHost> started (std::unique_ptr<ClapPluginHost> plugin, uint32_t channels = 2)
{
    if (channels == 1)
        EXPECT_TRUE (plugin->selectPortsConfig (1));

    EXPECT_TRUE (plugin->activate (rate, frames));
    EXPECT_TRUE (plugin->startProcessing());
    return plugin;
}

void send (ClapPluginHost& plugin, const std::vector<Setting>& settings)
{
    for (const auto& s : settings)
        plugin.inputEvents().addParamValue (paramIdFor (s.id), s.value);
}

uint32_t tailOf (ClapPluginHost& plugin)
{
    return plugin.extension<clap_plugin_tail> (CLAP_EXT_TAIL)->get (&plugin.plugin());
}

template <typename Sample>
void fill (ChannelBuffers<Sample>& buffers, Sample value)
{
    for (auto& channel : buffers.data)
        std::fill (channel.begin(), channel.end(), value);
}

template <typename Sample>
void fillNoise (ChannelBuffers<Sample>& buffers, std::mt19937& rng, double level = 0.5)
{
    std::uniform_real_distribution<double> unit (-level, level);

    for (auto& channel : buffers.data)
        for (auto& s : channel)
            s = (Sample) unit (rng);
}

template <typename Sample>
Sample peakOf (const ChannelBuffers<Sample>& buffers)
{
    Sample peak = 0;

    for (const auto& channel : buffers.data)
        for (const auto s : channel)
            peak = std::max (peak, std::abs (s));

    return peak;
}

// A block of silence; flagged constant when asked, as hosts do for empty tracks.
template <typename Sample>
clap_process_status silentBlock (ClapPluginHost& plugin, ChannelBuffers<Sample>& in, ChannelBuffers<Sample>& out,
                                 bool flagged = true)
{
    fill (in, Sample (0));
    plugin.inputConstantMask = flagged ? (1u << in.data.size()) - 1 : 0;
    const auto status = plugin.process (in.get(), out.get(), (uint32_t) in.data.size(), frames);
    plugin.inputConstantMask = 0;
    return status;
}
} // namespace

TEST (ClapHostContracts, ResetSilencesTheRingOfEveryStage)
{
    struct Case
    {
        const char* what;
        bool reset;
        int polesAtReset;   // the ring starts at 64 poles and is heard at 64 again
        bool silentAfter;
    };

    const Case cases[] = {
        { "reset", true, 64, true },
        { "no reset: at 100 % feedback the ring goes on", false, 64, false },
        { "reset while fewer poles are in use", true, 4, true },
        { "no reset, fewer poles for a while: the unused stages kept their ring", false, 4, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto plugin = started (newInstance());
        ChannelBuffers<float> in (2, frames), out (2, frames);

        send (*plugin, { { "feedback", 101.0 }, { "poles", 64.0 } });
        fill (in, 0.0f);
        in.data[0][0] = in.data[1][0] = 1.0f;
        ASSERT_EQ (plugin->process (in.get(), out.get(), 2, frames), CLAP_PROCESS_CONTINUE);

        for (int b = 0; b < 20; ++b)
            silentBlock (*plugin, in, out);

        ASSERT_GT (peakOf (out), 1.0e-3f) << "no ring to silence";

        if (c.polesAtReset != 64)
        {
            send (*plugin, { { "poles", (double) c.polesAtReset } });
            silentBlock (*plugin, in, out);
        }

        if (c.reset)
            plugin->plugin().reset (&plugin->plugin());

        send (*plugin, { { "poles", 64.0 } });
        const auto status = silentBlock (*plugin, in, out);

        EXPECT_EQ (peakOf (out) == 0.0f, c.silentAfter) << "peak " << peakOf (out);
        EXPECT_EQ (status, c.silentAfter ? CLAP_PROCESS_SLEEP : CLAP_PROCESS_CONTINUE);
    }
}

TEST (ClapHostContracts, ResetLeavesTheOscillatorTheRampsAndTheParameters)
{
    struct Case
    {
        const char* what;
        std::vector<Setting> settings;
    };

    // Gain and mix moved in the block before the reset: a reset that put their
    // last values back would ramp them again. The oscillator runs fast, so a
    // reset that moved its phase would sweep elsewhere.
    const Case cases[] = {
        { "oscillator sweeping", { { "lfo_speed", 7.0 }, { "lfo_amount", 100.0 }, { "gain", -6.0 }, { "mix_amount", 70.0 } } },
        { "manual phase", { { "manual", 1.0 }, { "phase", 2.7 }, { "gain", 3.0 }, { "mix_amount", 40.0 } } },
        { "random shape", { { "lfo_shape", 4.0 }, { "lfo_speed", 11.0 }, { "feedback", 1.0 } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto withReset = started (newInstance());
        auto without = started (newInstance());
        std::vector<ChannelBuffers<float>> outputs;

        for (auto* plugin : { withReset.get(), without.get() })
        {
            std::mt19937 rng (5);
            ChannelBuffers<float> in (2, frames), out (2, frames);

            for (int b = 0; b < 3; ++b)
            {
                fillNoise (in, rng);
                plugin->process (in.get(), out.get(), 2, frames);
            }

            // Both ring out to rest, so the state a reset clears is the same in both.
            for (int b = 0; b < 200 && silentBlock (*plugin, in, out) != CLAP_PROCESS_SLEEP; ++b) {}

            send (*plugin, c.settings);
            silentBlock (*plugin, in, out);

            std::vector<std::optional<double>> before;

            for (const auto& p : plugin->params())
                before.push_back (plugin->paramValue (p.id));

            if (plugin == withReset.get())
                plugin->plugin().reset (&plugin->plugin());

            size_t i = 0;

            for (const auto& p : plugin->params())
                EXPECT_EQ (plugin->paramValue (p.id), before[i++]) << p.name;

            for (int b = 0; b < 3; ++b)
            {
                fillNoise (in, rng);
                plugin->process (in.get(), out.get(), 2, frames);
            }

            outputs.push_back (out);
        }

        EXPECT_GT (peakOf (outputs[0]), 0.05f);
        EXPECT_EQ (outputs[0].data, outputs[1].data);
    }
}

TEST (ClapHostContracts, TheTailIsTheTimeTheOutputTakesToFallBy120dB)
{
    struct Case
    {
        int poles;
        double feedback;   // the parameter: 1 + 100 x the loop gain
    };

    // The slowest ring is the lowest frequency held in the loop: a held input
    // charges it fully, and the sweep parked at its bottom keeps it there.
    const Case cases[] = { { 14, 91.0 }, { 64, 51.0 }, { 64, 91.0 }, { 32, 100.0 }, { 64, 101.0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.poles) + " poles, feedback " + std::to_string (c.feedback));
        auto plugin = started (newInstance());
        send (*plugin, { { "poles", (double) c.poles }, { "feedback", c.feedback }, { "manual", 1.0 },
                         { "phase", 1.0 }, { "min_freq", 4000.0 } });

        ChannelBuffers<float> in (2, frames), out (2, frames);
        silentBlock (*plugin, in, out);
        const auto reported = tailOf (*plugin);

        if (c.feedback > 100.0)
        {
            EXPECT_EQ (reported, endless);
            continue;
        }

        ASSERT_GT (reported, frames);
        fill (in, 1.0f);

        for (uint32_t held = 0; held < reported * 3 / 2 + frames; held += frames)
            plugin->process (in.get(), out.get(), 2, frames);

        const double levelAtStop = std::max (std::abs (out.data[0].back()), std::abs (out.data[1].back()));
        uint32_t lastLoud = 0;

        for (uint32_t t = 0; t < reported * 2; t += frames)
        {
            silentBlock (*plugin, in, out, false);

            for (const auto& channel : out.data)
                for (uint32_t j = 0; j < frames; ++j)
                    if (std::abs (channel[j]) > 1.0e-6 * levelAtStop)
                        lastLoud = t + j + 1;
        }

        EXPECT_GE (reported, lastLoud) << "a host trusting the tail would cut the ring";
        EXPECT_NEAR ((double) reported / lastLoud, 1.0, 0.1) << reported << " reported, " << lastLoud << " measured";
    }
}

TEST (ClapHostContracts, TheHostHearsWhenTheTailChangesByMoreThanATenth)
{
    struct Step
    {
        Setting change;
        bool heard;
    };

    const Step steps[] = {
        { { "feedback", 24.5 }, false },   // the default 24 %: half a per cent more is 1.5 % more tail
        { { "depth", 80.0 }, false },      // not part of the tail
        { { "feedback", 91.0 }, true },
        { { "min_freq", 300.0 }, false },  // the default is 303 Hz: 1 % longer
        { { "min_freq", 100.0 }, true },
        { { "poles", 4.0 }, true },
        { { "feedback", 101.0 }, true },   // endless
        { { "feedback", 91.0 }, true },
    };

    auto plugin = started (newInstance());
    ChannelBuffers<float> in (2, frames), out (2, frames);
    silentBlock (*plugin, in, out);
    ASSERT_EQ (plugin->tailChanges.load(), 0);

    for (const auto& step : steps)
    {
        SCOPED_TRACE (std::string (step.change.id) + " " + std::to_string (step.change.value));
        const auto before = plugin->tailChanges.load();
        const auto toldBefore = tailOf (*plugin);
        send (*plugin, { step.change });
        silentBlock (*plugin, in, out);
        silentBlock (*plugin, in, out);

        EXPECT_EQ (plugin->tailChanges.load() - before, step.heard ? 1 : 0);
        EXPECT_EQ (tailOf (*plugin) != toldBefore, step.heard || step.change.value == 24.5 || step.change.value == 300.0);
    }

    // A host without the extension is simply not told.
    solvane::host::HostFeatures noTail;
    noTail.tail = false;
    auto quiet = started (newInstance (noTail));
    send (*quiet, { { "feedback", 101.0 } });
    silentBlock (*quiet, in, out);
    EXPECT_EQ (tailOf (*quiet), endless);
}

TEST (ClapHostContracts, TheRingEndsInSleepWithinTheReportedTail)
{
    struct Case
    {
        const char* what;
        std::vector<Setting> settings;
        uint32_t channels;
        bool sleeps;
    };

    const Case cases[] = {
        { "defaults", {}, 2, true },
        { "64 poles at 90 % feedback", { { "poles", 64.0 }, { "feedback", 91.0 } }, 2, true },
        { "mono, 99 % feedback, high sweep", { { "feedback", 100.0 }, { "min_freq", 2000.0 } }, 1, true },
        { "100 % feedback rings for ever", { { "feedback", 101.0 } }, 2, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto plugin = started (newInstance(), c.channels);
        ChannelBuffers<float> in (c.channels, frames), out (c.channels, frames);
        std::mt19937 rng (9);
        send (*plugin, c.settings);

        for (int b = 0; b < 100; ++b)
        {
            fillNoise (in, rng);
            ASSERT_EQ (plugin->process (in.get(), out.get(), c.channels, frames), CLAP_PROCESS_CONTINUE);
        }

        const auto tail = tailOf (*plugin);
        const uint32_t limit = c.sleeps ? tail + frames : 30 * (uint32_t) rate;
        uint32_t silence = 0;
        clap_process_status status = CLAP_PROCESS_CONTINUE;

        while (status != CLAP_PROCESS_SLEEP && silence < limit)
        {
            status = silentBlock (*plugin, in, out);
            silence += frames;


        }

        if (! c.sleeps)
        {
            EXPECT_EQ (status, CLAP_PROCESS_CONTINUE);
            EXPECT_GT (peakOf (out), 0.0f);
            continue;
        }

        ASSERT_EQ (status, CLAP_PROCESS_SLEEP) << "still awake " << silence << " frames into silence, tail " << tail;
        EXPECT_GT (silence, frames) << "asleep before the ring was heard";
        EXPECT_LT (peakOf (out), 1.0e-5f) << "asleep while the ring was still loud";

        // Asleep and called anyway: silence, flagged as such.
        EXPECT_EQ (silentBlock (*plugin, in, out), CLAP_PROCESS_SLEEP);
        EXPECT_EQ (peakOf (out), 0.0f);
        EXPECT_EQ (plugin->outputConstantMask(), (1u << c.channels) - 1);
    }
}

TEST (ClapHostContracts, SilentBlocksAtRestAreFlaggedSilence)
{
    struct Case
    {
        const char* what;
        uint32_t channels;
        bool doublePrecision;
        bool flagged;
        float value;   // the input's one value
        bool silentOut;
    };

    const Case cases[] = {
        { "stereo, flagged", 2, false, true, 0.0f, true },
        { "stereo, not flagged", 2, false, false, 0.0f, true },
        { "mono, 64 bits, flagged", 1, true, true, 0.0f, true },
        { "a constant that is not zero is sound", 2, false, true, 0.25f, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto plugin = started (newInstance(), c.channels);
        plugin->inputConstantMask = c.flagged ? (1u << c.channels) - 1 : 0;
        clap_process_status status;
        double peak;

        // Garbage in the output first: the plug-in must write every sample.
        if (c.doublePrecision)
        {
            ChannelBuffers<double> in (c.channels, frames), out (c.channels, frames);
            fill (in, (double) c.value);
            fill (out, 3.0);
            status = plugin->process (in.get(), out.get(), c.channels, frames);
            peak = peakOf (out);
        }
        else
        {
            ChannelBuffers<float> in (c.channels, frames), out (c.channels, frames);
            fill (in, c.value);
            fill (out, 3.0f);
            status = plugin->process (in.get(), out.get(), c.channels, frames);
            peak = peakOf (out);
        }

        EXPECT_EQ (peak == 0.0, c.silentOut) << peak;
        EXPECT_EQ (plugin->outputConstantMask(), c.silentOut ? (1u << c.channels) - 1 : 0u);
        EXPECT_EQ (status, c.silentOut ? CLAP_PROCESS_SLEEP : CLAP_PROCESS_CONTINUE);
    }
}

// Only silence is flagged. Sound that happens to hold one value within a
// block (a single frame, or a dry constant) is not: hosts and checkers that
// read the flag as covering their whole buffer would take the rest of it,
// still holding earlier sound, for the same value.
TEST (ClapHostContracts, SoundIsNeverFlaggedConstant)
{
    auto plugin = started (newInstance());
    send (*plugin, { { "mix_amount", 0.0 } });
    ChannelBuffers<float> in (2, frames), out (2, frames);
    std::mt19937 rng (5);

    fillNoise (in, rng);
    ASSERT_EQ (plugin->process (in.get(), out.get(), 2, frames), CLAP_PROCESS_CONTINUE);

    for (uint32_t single = 0; single < 8; ++single)
    {
        fillNoise (in, rng);
        plugin->process (in.get(), out.get(), 2, 1);
        ASSERT_NE (out.data[0][0], 0.0f);
        EXPECT_EQ (plugin->outputConstantMask(), 0u) << "a block of one frame of sound";
    }

    fill (in, 0.25f);

    for (int b = 0; b < 20; ++b)
        plugin->process (in.get(), out.get(), 2, frames);

    ASSERT_EQ (out.data[1].front(), out.data[1].back()) << "the dry constant should pass as it is";
    EXPECT_EQ (plugin->outputConstantMask(), 0u) << "a constant that is not zero";
}

TEST (ClapHostContracts, TheSilenceShortcutGivesExactlyWhatTheFullWorkGives)
{
    struct Case
    {
        const char* what;
        std::vector<Setting> settings;
        std::vector<Setting> duringSilence;   // sent halfway through the silence
    };

    // The oscillator keeps moving through the silence, and the ramps run
    // there: a shortcut that froze either would sweep elsewhere, or ramp
    // again, once the sound comes back.
    const Case cases[] = {
        { "triangle", { { "lfo_speed", 3.0 } }, { { "gain", -12.0 }, { "mix_amount", 60.0 }, { "lfo_speed", 9.0 } } },
        { "random, each channel its own draws", { { "lfo_shape", 4.0 }, { "lfo_speed", 13.0 } }, { { "stereo_width", 80.0 } } },
        { "manual phase ramping", { { "manual", 1.0 } }, { { "phase", 2.9 }, { "poles", 40.0 } } },
        { "synced to the tempo", { { "lfo_sync", 1.0 }, { "lfo_speed", 20.0 } }, { { "feedback", 80.0 } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        std::vector<std::vector<float>> rendered;
        std::vector<int> blocksAsleep;

        for (const bool shortcut : { true, false })
        {
            auto plugin = started (newInProcessInstance());
            auto& phaser = phaserOf (*plugin);
            phaser.setRestShortcut (shortcut);
            probe (phaser).lfo.random.setSeed (17);
            ChannelBuffers<float> in (2, frames), out (2, frames);
            std::mt19937 rng (3);
            std::vector<float> all;
            int asleep = 0;
            const auto keep = [&]
            {
                for (const auto& channel : out.data)
                    all.insert (all.end(), channel.begin(), channel.end());
            };

            send (*plugin, c.settings);

            for (int b = 0; b < 4; ++b)
            {
                fillNoise (in, rng);
                plugin->process (in.get(), out.get(), 2, frames);
                keep();
            }

            for (int b = 0; b < 120; ++b)
            {
                if (b == 60)
                    send (*plugin, c.duringSilence);

                ScopedAllocationCounter allocations;
                asleep += silentBlock (*plugin, in, out) == CLAP_PROCESS_SLEEP ? 1 : 0;

                if (ScopedAllocationCounter::isAvailable())
                    EXPECT_EQ (allocations.count(), 0);

                keep();
            }

            for (int b = 0; b < 4; ++b)
            {
                fillNoise (in, rng);
                plugin->process (in.get(), out.get(), 2, frames);
                keep();
            }

            rendered.push_back (all);
            blocksAsleep.push_back (asleep);
        }

        EXPECT_GT (blocksAsleep[0], 50) << "the silence never reached rest: the shortcut was not tried";
        EXPECT_EQ (blocksAsleep[0], blocksAsleep[1]);
        ASSERT_EQ (rendered[0].size(), rendered[1].size());
        EXPECT_TRUE (rendered[0] == rendered[1]) << "the shortcut changed the output";
    }
}

TEST (ClapHostContracts, TheSoundThatWakesASleepComesOutWhole)
{
    // The oscillator takes up where it stopped. So an instance the host let
    // sleep for ten seconds sounds, from the first sample on, exactly like one
    // that was called all along and did the full work on every silent block:
    // nothing lost, faded or shifted, and no click that the sound itself has not.
    std::vector<ChannelBuffers<float>> woken;

    for (const bool sleeps : { true, false })
    {
        auto plugin = started (sleeps ? newInstance() : newInProcessInstance());

        if (! sleeps)
            phaserOf (*plugin).setRestShortcut (false);

        ChannelBuffers<float> in (2, frames), out (2, frames);
        std::mt19937 rng (1);
        send (*plugin, { { "lfo_speed", 2.0 }, { "feedback", 70.0 } });

        for (int b = 0; b < 8; ++b)
        {
            fillNoise (in, rng);
            plugin->process (in.get(), out.get(), 2, frames);
        }

        int b = 0;

        while (silentBlock (*plugin, in, out) != CLAP_PROCESS_SLEEP)
            ASSERT_LT (++b, 1000);

        if (sleeps)
            plugin->skipFrames (10 * (uint32_t) rate);

        // A cosine: the sound is there from its very first sample.
        for (int block = 0; block < 2; ++block)
        {
            for (size_t ch = 0; ch < 2; ++ch)
                for (uint32_t j = 0; j < frames; ++j)
                    in.data[ch][j] = (float) (0.5 * std::cos (2.0 * M_PI * 440.0 * (block * frames + j) / rate));

            EXPECT_EQ (plugin->process (in.get(), out.get(), 2, frames), CLAP_PROCESS_CONTINUE);
            woken.push_back (out);
        }
    }

    for (size_t ch = 0; ch < 2; ++ch)
        EXPECT_GT (std::abs (woken[0].data[ch][0]), 0.4f) << "the first sample was lost or faded";

    EXPECT_EQ (woken[0].data, woken[2].data);
    EXPECT_EQ (woken[1].data, woken[3].data);
}
