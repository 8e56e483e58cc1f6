// Audio through the built plug-in, as hosts and the CLAP validator drive it:
// 32 and 64 bits, in place and out of place, random block sizes, sample rates,
// transports and parameter values, resets and re-activations.

#include "AllocationCounter.h"
#include "ClapTestSupport.h"

#include <gtest/gtest.h>

#include <random>

using namespace clap_test;
using solvane::host::ClapPluginHost;

namespace
{
// Drives audio processing hard through the host wrapper. processRandomBlocks is the core: from a
// seed it draws block lengths, noise input, full-range parameter changes every third block and
// varied transports. It runs each block in place or out of place and checks the status, finite
// output, an untouched input and, on request, zero heap allocations. processAtRates wraps it in
// activate, reset and deactivate cycles at several sample rates. The other tests compare in-place
// and out-of-place output, switch to the mono port layout, and check ports, latency, tail and a
// null input.
constexpr uint32_t maxFrames = 8192;

// Options for processRandomBlocks; the defaults run out of place with random parameters and up to
// 8192 frames per block.
struct BlockRun
{
    bool inPlace = false;
    bool randomParams = true;
    bool checkAllocations = false;
    // The largest block drawn and the size of the buffers; the qualified name refers to the
    // file-level constant, which this member otherwise hides.
    uint32_t maxFrames = ::maxFrames;
};

// Processes random blocks; returns the output of all blocks, one channel after the other.
template <typename Sample>
std::vector<Sample> processRandomBlocks (ClapPluginHost& plugin, uint32_t seed, int blocks, const BlockRun& run)
{
    std::mt19937 rng (seed);
    const auto channels = plugin.mainOutputChannels();
    // Sized once for the largest block; each block uses only its first frames samples.
    ChannelBuffers<Sample> in (channels, run.maxFrames), out (channels, run.maxFrames);
    std::uniform_int_distribution<uint32_t> frameCount (1, run.maxFrames);
    std::uniform_real_distribution<double> unit (0.0, 1.0);
    const auto params = plugin.params();
    std::vector<Sample> rendered;
    double seconds = 0.0;

    for (int b = 0; b < blocks; ++b)
    {
        // One generator feeds frame counts, samples and parameter values in a fixed order, so one
        // seed always gives the same sequence of blocks.
        const auto frames = frameCount (rng);

        for (auto& channel : in.data)
            for (uint32_t i = 0; i < frames; ++i)
                channel[i] = Sample (unit (rng) * 1.6 - 0.8);

        // Taken before processing, to show afterwards that out-of-place processing left the input
        // alone.
        const auto inputCopy = in.data;

        // On blocks 0, 3, 6, … every parameter gets a random value across its full range.
        if (run.randomParams && b % 3 == 0)
            for (const auto& p : params)
                plugin.inputEvents().addParamValue (p.id, p.minValue + unit (rng) * (p.maxValue - p.minValue));

        // No transport on some blocks; on the others every field moves.
        auto transport = playingTransport (seconds, 40.0 + unit (rng) * 260.0);

        // Blocks 1, 5, 9, … get a stopped transport.
        if (b % 4 == 1)
            transport.flags &= ~CLAP_TRANSPORT_IS_PLAYING;

        // Blocks 2, 5, 8, … get no transport at all; block 5 matches both rules, and since it
        // passes null the stopped flag has no effect there.
        const auto* transportOrNone = b % 3 == 2 ? nullptr : &transport;

        // In place means the plug-in reads from and writes to out, so the input is copied there
        // first.
        if (run.inPlace)
            for (size_t ch = 0; ch < channels; ++ch)
                std::copy (in.data[ch].begin(), in.data[ch].begin() + frames, out.data[ch].begin());

        clap_process_status status;

        {
            ScopedAllocationCounter allocations;
            status = plugin.process (run.inPlace ? out.get() : in.get(), out.get(), channels, frames, transportOrNone);

            // The counter is created on every block so the scope stays the same; its count is
            // checked only when requested and when the hooks exist.
            if (run.checkAllocations && ScopedAllocationCounter::isAvailable())
            {
                EXPECT_EQ (allocations.count(), 0) << "block " << b << " of " << frames << " frames allocated";
            }
        }

        EXPECT_EQ (status, CLAP_PROCESS_CONTINUE);
        EXPECT_TRUE (allFinite (out, frames)) << "block " << b;

        if (! run.inPlace)
        {
            EXPECT_EQ (in.data, inputCopy) << "the input was written to";
        }

        for (const auto& channel : out.data)
            rendered.insert (rendered.end(), channel.begin(), channel.begin() + frames);

        // Transport time advances as if at 48 kHz, even when the instance runs at another rate.
        seconds += frames / 48000.0;
    }

    return rendered;
}

// One instance goes through three activations. At each one it processes 12 blocks, resets,
// processes 4 more and deactivates; the rate serves as the seed, so each rate gets its own
// sequence.
template <typename Sample>
void processAtRates (bool inPlace)
{
    auto plugin = newInstance();

    // Reset and re-activation at other rates and block limits, as validators do.
    for (const auto& [rate, limit] : { std::pair { 44100.0, maxFrames }, { 96000.0, 512u }, { 22050.0, maxFrames } })
    {
        SCOPED_TRACE (rate);
        ASSERT_TRUE (plugin->activate (rate, limit));
        ASSERT_TRUE (plugin->startProcessing());

        BlockRun run;
        run.inPlace = inPlace;
        run.maxFrames = limit;
        processRandomBlocks<Sample> (*plugin, (uint32_t) rate, 12, run);

        plugin->plugin().reset (&plugin->plugin());
        processRandomBlocks<Sample> (*plugin, (uint32_t) rate + 1, 4, run);

        plugin->stopProcessing();
        plugin->deactivate();
    }
}
}

TEST (ClapProcessing, FloatOutOfPlace)  { processAtRates<float> (false); }
TEST (ClapProcessing, FloatInPlace)     { processAtRates<float> (true); }
TEST (ClapProcessing, DoubleOutOfPlace) { processAtRates<double> (false); }
TEST (ClapProcessing, DoubleInPlace)    { processAtRates<double> (true); }

TEST (ClapProcessing, InPlaceAndOutOfPlaceGiveTheSameAudio)
{
    // Every render uses seed 7, so all four runs get the same blocks, samples and parameter
    // values.
    const auto render = [] (bool inPlace, bool doublePrecision)
    {
        auto plugin = newInstance();
        EXPECT_TRUE (plugin->activate (48000.0, maxFrames));
        EXPECT_TRUE (plugin->startProcessing());

        BlockRun run;
        run.inPlace = inPlace;

        if (doublePrecision)
        {
            const auto out = processRandomBlocks<double> (*plugin, 7, 8, run);
            // Double output is narrowed to float so both branches share one return type; the
            // comparisons below stay within one precision.
            return std::vector<float> (out.begin(), out.end());
        }

        return processRandomBlocks<float> (*plugin, 7, 8, run);
    };

    const auto outOfPlace = render (false, false);
    EXPECT_EQ (outOfPlace, render (true, false));
    EXPECT_EQ (render (false, true), render (true, true));

    // Audio gets through at all.
    EXPECT_GT (*std::max_element (outOfPlace.begin(), outOfPlace.end()), 0.01f);
}

TEST (ClapProcessing, MonoThroughThePortsConfiguration)
{
    auto plugin = newInstance();
    const auto* configs = plugin->extension<clap_plugin_audio_ports_config> (CLAP_EXT_AUDIO_PORTS_CONFIG);
    ASSERT_NE (configs, nullptr);
    ASSERT_EQ (configs->count (&plugin->plugin()), 2u);

    struct Expected
    {
        uint32_t channels;
        const char* portType;
    };

    const Expected expected[] = { { 2, CLAP_PORT_STEREO }, { 1, CLAP_PORT_MONO } };

    for (uint32_t i = 0; i < 2; ++i)
    {
        clap_audio_ports_config config {};
        ASSERT_TRUE (configs->get (&plugin->plugin(), i, &config));
        EXPECT_EQ (config.input_port_count, 1u);
        EXPECT_EQ (config.output_port_count, 1u);
        EXPECT_TRUE (config.has_main_input);
        EXPECT_TRUE (config.has_main_output);
        EXPECT_EQ (config.main_input_channel_count, expected[i].channels);
        EXPECT_EQ (config.main_output_channel_count, expected[i].channels);
        EXPECT_STREQ (config.main_input_port_type, expected[i].portType);
        EXPECT_STREQ (config.main_output_port_type, expected[i].portType);
    }

    EXPECT_FALSE (configs->select (&plugin->plugin(), 99));
    // The default layout is stereo; selecting index 1 switches the main output to one channel.
    EXPECT_EQ (plugin->mainOutputChannels(), 2u);

    ASSERT_TRUE (plugin->selectPortsConfig (1));
    EXPECT_EQ (plugin->mainOutputChannels(), 1u);

    ASSERT_TRUE (plugin->activate (48000.0, maxFrames));
    EXPECT_FALSE (plugin->selectPortsConfig (2)) << "the layout changed while active";
    ASSERT_TRUE (plugin->startProcessing());
    // {} gives the default BlockRun: out of place, random parameters, up to 8192 frames per block.
    processRandomBlocks<float> (*plugin, 3, 8, {});
}

TEST (ClapProcessing, PortsAreOneInputAndOneOutputOfStereo)
{
    auto plugin = newInstance();
    const auto* ports = plugin->extension<clap_plugin_audio_ports> (CLAP_EXT_AUDIO_PORTS);
    ASSERT_NE (ports, nullptr);

    for (const bool isInput : { true, false })
    {
        ASSERT_EQ (ports->count (&plugin->plugin(), isInput), 1u);

        clap_audio_port_info info {};
        ASSERT_TRUE (ports->get (&plugin->plugin(), 0, isInput, &info));
        EXPECT_EQ (info.id, 0u);
        EXPECT_STREQ (info.name, isInput ? "Input" : "Output");
        EXPECT_EQ (info.flags, CLAP_AUDIO_PORT_IS_MAIN | CLAP_AUDIO_PORT_SUPPORTS_64BITS);
        EXPECT_EQ (info.channel_count, 2u);
        EXPECT_STREQ (info.port_type, CLAP_PORT_STEREO);
        EXPECT_EQ (info.in_place_pair, 0u);
        EXPECT_FALSE (ports->get (&plugin->plugin(), 1, isInput, &info));
    }

    const auto* notePorts = plugin->extension<clap_plugin_note_ports> (CLAP_EXT_NOTE_PORTS);
    ASSERT_NE (notePorts, nullptr);
    EXPECT_EQ (notePorts->count (&plugin->plugin(), true), 1u);
    EXPECT_EQ (notePorts->count (&plugin->plugin(), false), 0u);

    const auto* latency = plugin->extension<clap_plugin_latency> (CLAP_EXT_LATENCY);
    const auto* tail = plugin->extension<clap_plugin_tail> (CLAP_EXT_TAIL);
    ASSERT_NE (latency, nullptr);
    ASSERT_NE (tail, nullptr);
    ASSERT_TRUE (plugin->activate (48000.0, 512));
    EXPECT_EQ (latency->get (&plugin->plugin()), 0u);
    EXPECT_GT (tail->get (&plugin->plugin()), 0u) << "the defaults ring on a little (ClapHostContracts measures how long)";

    EXPECT_NE (plugin->extension<void> (CLAP_EXT_GUI), nullptr);
    EXPECT_EQ (plugin->extension<void> ("clap.unknown"), nullptr);
}

TEST (ClapProcessing, WithoutInputBuffersTheOutputStaysFinite)
{
    auto plugin = newInstance();
    ASSERT_TRUE (plugin->activate (48000.0, 256));
    ASSERT_TRUE (plugin->startProcessing());

    ChannelBuffers<float> out (2, 256);

    for (int b = 0; b < 4; ++b)
    {
        // A null input with 2 channels; the plug-in must still fill out with finite samples and
        // answer SLEEP.
        EXPECT_EQ (plugin->process (static_cast<float* const*> (nullptr), out.get(), 2, 256), CLAP_PROCESS_SLEEP);
        EXPECT_TRUE (allFinite (out, 256));
    }
}

TEST (ClapProcessing, BlocksLongerThanTheActivationMaximumAreStillProcessed)
{
    auto plugin = newInstance();
    ASSERT_TRUE (plugin->activate (48000.0, 64));
    ASSERT_TRUE (plugin->startProcessing());

    BlockRun run;
    // Blocks of up to 3000 frames after an activation maximum of 64; the status and finite output
    // are still checked for every block.
    run.maxFrames = 3000;
    processRandomBlocks<float> (*plugin, 11, 6, run);
}

TEST (ClapProcessing, ProcessAllocatesNothing)
{
    for (const bool doublePrecision : { false, true })
    {
        auto plugin = newInstance();
        ASSERT_TRUE (plugin->activate (48000.0, maxFrames));
        ASSERT_TRUE (plugin->startProcessing());

        BlockRun run;
        // Every block processed by both runs below is checked for heap allocations.
        run.checkAllocations = true;

        // With parameter events, transports and random block sizes, every block.
        if (doublePrecision)
            processRandomBlocks<double> (*plugin, 5, 20, run);
        else
            processRandomBlocks<float> (*plugin, 5, 20, run);
    }
}

TEST (ClapProcessing, TheAllocationCounterSeesAllocationsInsideThePlugin)
{
    // Makes sure the test above could fail: a text made by the plug-in allocates
    // inside the loaded file, and the counter sees it.
    if (! ScopedAllocationCounter::isAvailable())
        GTEST_SKIP() << "allocation hooks are off in sanitizer builds";

    auto plugin = newInstance();
    const auto* params = plugin->extension<clap_plugin_params> (CLAP_EXT_PARAMS);
    clap_param_info info {};
    // Index 0 is min_freq in host order, and 303 is its default.
    ASSERT_TRUE (params->get_info (&plugin->plugin(), 0, &info));

    char text[64];
    ScopedAllocationCounter allocations;
    ASSERT_TRUE (params->value_to_text (&plugin->plugin(), info.id, 303.0, text, sizeof (text)));
    // A nonzero count shows the counter sees allocations made inside the plug-in.
    EXPECT_GT (allocations.count(), 0);
}
