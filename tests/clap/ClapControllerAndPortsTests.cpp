// Controller pages, and the ports a host switches off or configures.

#include "ClapParamId.h"
#include "ClapTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

using namespace clap_test;
using solvane::clap::paramIdFor;

namespace
{
// Tests the remote-controls, audio-ports-activation and configurable-audio-ports extensions of
// fresh plug-in instances, each fetched through extensionOf. Port changes are made while the
// instance is inactive. Each test then activates, starts processing and compares the output either
// with a second instance fed silence or with a copy of a pre-filled buffer. fillNoise gives
// repeatable input that is not silent, so a difference in output can be traced to the port state.
// frames is the block size for every activate and process call.
constexpr uint32_t frames = 256;

// Returns the extension by reference and throws when it is nullptr, so a test body can use it
// directly and gtest reports the uncaught exception as a failure instead of a crash.
template <typename Extension>
const Extension& extensionOf (const solvane::host::ClapPluginHost& plugin, const char* id)
{
    const auto* ext = plugin.extension<Extension> (id);

    if (ext == nullptr)
        throw std::runtime_error (std::string ("no extension ") + id);

    return *ext;
}

// Advances a linear congruential state once per sample, so a given seed always yields the same
// buffer. seed >> 8 keeps the top 24 bits, dividing by 2^24 maps them into [0, 1), and subtracting
// 0.5 centres them; e.g. a state of 0x80000000 gives 0x800000 / 2^24 - 0.5 = 0.
void fillNoise (ChannelBuffers<float>& buffers, uint32_t seed)
{
    for (auto& channel : buffers.data)
        for (auto& sample : channel)
        {
            seed = seed * 1664525u + 1013904223u;
            sample = (float) (seed >> 8) / (float) (1u << 24) - 0.5f;
        }
}
}

// Each page's eight slots must hold, in order, the ids paramIdFor derives from the listed names,
// with CLAP_INVALID_ID in empty slots.
TEST (ClapRemoteControls, TwoPagesOfEightInPanelOrder)
{
    auto plugin = newInstance();
    const auto& pages = extensionOf<clap_plugin_remote_controls> (*plugin, CLAP_EXT_REMOTE_CONTROLS);
    // The compat id must return the very same struct pointer, not an equivalent copy.
    EXPECT_EQ (plugin->extension<clap_plugin_remote_controls> (CLAP_EXT_REMOTE_CONTROLS_COMPAT), &pages);

    struct Expected
    {
        const char* name;
        // Eight matches the fixed size of clap_remote_controls_page::param_ids; nullptr marks a
        // slot that must stay empty.
        const char* params[8];
    };

    const Expected expected[] = {
        { "Sweep", { "min_freq", "max_freq", "poles", "feedback", "stereo_width", "depth", "mix_amount", "gain" } },
        { "LFO", { "lfo_speed", "lfo_amount", "lfo_shape", "lfo_sync", "manual", "phase", nullptr, nullptr } },
    };

    ASSERT_EQ (pages.count (&plugin->plugin()), 2u);

    for (uint32_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE (expected[i].name);
        clap_remote_controls_page page;
        // Filling with a non-zero byte pattern first makes any field the plug-in leaves unset show
        // up, instead of passing by chance as zero.
        std::memset (&page, 0x5a, sizeof (page));
        ASSERT_TRUE (pages.get (&plugin->plugin(), i, &page));
        EXPECT_STREQ (page.page_name, expected[i].name);
        // Page ids are expected to equal the page index, 0 and 1.
        EXPECT_EQ (page.page_id, i);
        EXPECT_FALSE (page.is_for_preset);

        for (int slot = 0; slot < 8; ++slot)
            EXPECT_EQ (page.param_ids[slot], expected[i].params[slot] != nullptr ? paramIdFor (expected[i].params[slot]) : CLAP_INVALID_ID)
                << "slot " << slot;
    }

    clap_remote_controls_page page {};
    // Index 2 is one past the last page, so get must refuse it.
    EXPECT_FALSE (pages.get (&plugin->plugin(), 2, &page));

    // Every id on the pages is a parameter the plug-in has.
    std::set<clap_id> known;

    // Collects the real parameter ids so a page cannot name a parameter that paramIdFor can hash
    // but the plug-in does not have.
    for (const auto& p : plugin->params())
        known.insert (p.id);

    for (const auto& e : expected)
        for (const auto* id : e.params)
            if (id != nullptr)
                EXPECT_EQ (known.count (paramIdFor (id)), 1u) << id;
}

TEST (ClapPortsActivation, OnlyWhileInactiveAndAnInactiveInputIsSilence)
{
    auto plugin = newInstance();
    const auto& ports = extensionOf<clap_plugin_audio_ports_activation> (*plugin, CLAP_EXT_AUDIO_PORTS_ACTIVATION);
    const auto* p = &plugin->plugin();

    EXPECT_FALSE (ports.can_activate_while_processing (p));
    // Arguments are is_input, port index, is_active and sample size; index 1 is past the single
    // port on each side, so both calls fail.
    EXPECT_FALSE (ports.set_active (p, true, 1, false, 32)) << "there is one input port";
    EXPECT_FALSE (ports.set_active (p, false, 1, false, 32)) << "there is one output port";
    // Input 0 is switched off before activation and must stay off through activate.
    ASSERT_TRUE (ports.set_active (p, true, 0, false, 32));

    ASSERT_TRUE (plugin->activate (48000.0, frames));
    // Once active, even a valid change is refused.
    EXPECT_FALSE (ports.set_active (p, true, 0, true, 32)) << "changed while active";
    ASSERT_TRUE (plugin->startProcessing());

    ChannelBuffers<float> in (2, frames), out (2, frames);
    fillNoise (in, 1);
    ASSERT_EQ (plugin->process (in.get(), out.get(), 2, frames), CLAP_PROCESS_SLEEP);

    // A second instance with default ports, processing real silence, gives the reference. Output
    // that matches it sample for sample shows that the disabled input was treated as silence.
    auto reference = newInstance();
    ASSERT_TRUE (reference->activate (48000.0, frames));
    ASSERT_TRUE (reference->startProcessing());
    ChannelBuffers<float> silence (2, frames), referenceOut (2, frames);
    ASSERT_EQ (reference->process (silence.get(), referenceOut.get(), 2, frames), CLAP_PROCESS_SLEEP);
    EXPECT_EQ (out.data, referenceOut.data);

    // Switched on again after deactivation, the input is heard.
    plugin->stopProcessing();
    plugin->deactivate();
    // The state may only change between deactivate and activate. With the input back on, the same
    // noise gives CONTINUE and output that differs from the silent reference.
    ASSERT_TRUE (ports.set_active (p, true, 0, true, 32));
    ASSERT_TRUE (plugin->activate (48000.0, frames));
    ASSERT_TRUE (plugin->startProcessing());
    ASSERT_EQ (plugin->process (in.get(), out.get(), 2, frames), CLAP_PROCESS_CONTINUE);
    EXPECT_NE (out.data, referenceOut.data);
}

TEST (ClapPortsActivation, AnInactiveOutputIsNotWritten)
{
    auto plugin = newInstance();
    const auto& ports = extensionOf<clap_plugin_audio_ports_activation> (*plugin, CLAP_EXT_AUDIO_PORTS_ACTIVATION);
    ASSERT_TRUE (ports.set_active (&plugin->plugin(), false, 0, false, 32));
    ASSERT_TRUE (plugin->activate (48000.0, frames));
    ASSERT_TRUE (plugin->startProcessing());

    ChannelBuffers<float> in (2, frames), out (2, frames);
    fillNoise (in, 2);

    // Pre-filling with a constant and keeping a copy means any write by the plug-in, even one of
    // zeros, is detected.
    for (auto& channel : out.data)
        std::fill (channel.begin(), channel.end(), 7.0f);

    const auto untouched = out.data;
    // The input is still active, so processing continues while output 0 stays untouched.
    EXPECT_EQ (plugin->process (in.get(), out.get(), 2, frames), CLAP_PROCESS_CONTINUE);
    EXPECT_EQ (out.data, untouched);
}

TEST (ClapConfigurableAudioPorts, MonoOrStereoInAndOutOnlyWhileInactive)
{
    using Request = clap_audio_port_configuration_request;
    // Only its address is used, giving the surround requests a non-null port_details pointer.
    static const int details = 0;

    struct Case
    {
        const char* what;
        // Each Request is { is_input, port_index, channel_count, port_type, port_details }.
        std::vector<Request> requests;
        bool accepted;
        // Main output channel count after the attempt; every rejected case expects 2, the count a
        // fresh instance keeps when nothing is asked.
        uint32_t channelsAfter;
    };

    // Accepted cases pair input and output on port 0 with 1 or 2 channels. A one-sided request
    // fails because the other side would stay stereo. A mismatched type, an unknown type, 3
    // channels or port 1 also fail.
    const Case cases[] = {
        { "mono both ways", { { true, 0, 1, CLAP_PORT_MONO, nullptr }, { false, 0, 1, CLAP_PORT_MONO, nullptr } }, true, 1 },
        { "stereo both ways", { { true, 0, 2, CLAP_PORT_STEREO, nullptr }, { false, 0, 2, CLAP_PORT_STEREO, nullptr } }, true, 2 },
        { "no port type given", { { true, 0, 1, nullptr, nullptr }, { false, 0, 1, nullptr, nullptr } }, true, 1 },
        { "nothing asked", {}, true, 2 },
        { "mono in, stereo out", { { true, 0, 1, CLAP_PORT_MONO, nullptr } }, false, 2 },
        { "stereo in, mono out", { { false, 0, 1, CLAP_PORT_MONO, nullptr } }, false, 2 },
        { "three channels", { { true, 0, 3, nullptr, nullptr }, { false, 0, 3, nullptr, nullptr } }, false, 2 },
        { "type and count disagree", { { true, 0, 2, CLAP_PORT_MONO, nullptr }, { false, 0, 2, CLAP_PORT_MONO, nullptr } }, false, 2 },
        { "surround type", { { true, 0, 2, "surround", &details }, { false, 0, 2, "surround", &details } }, false, 2 },
        { "second port", { { true, 1, 1, CLAP_PORT_MONO, nullptr }, { false, 1, 1, CLAP_PORT_MONO, nullptr } }, false, 2 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A fresh instance per case stops an accepted mono layout from carrying into the next
        // case.
        auto plugin = newInstance();
        const auto& ports = extensionOf<clap_plugin_configurable_audio_ports> (*plugin, CLAP_EXT_CONFIGURABLE_AUDIO_PORTS);
        // An empty list is passed as nullptr with count 0 and must be accepted as a no-op.
        const auto* requests = c.requests.empty() ? nullptr : c.requests.data();
        const auto count = (uint32_t) c.requests.size();

        // can_apply_configuration and apply_configuration must agree for every case.
        EXPECT_EQ (ports.can_apply_configuration (&plugin->plugin(), requests, count), c.accepted);
        EXPECT_EQ (ports.apply_configuration (&plugin->plugin(), requests, count), c.accepted);
        EXPECT_EQ (plugin->mainOutputChannels(), c.channelsAfter);
    }

    // While active, even a good request is refused and the layout stays.
    auto plugin = newInstance();
    const auto& ports = extensionOf<clap_plugin_configurable_audio_ports> (*plugin, CLAP_EXT_CONFIGURABLE_AUDIO_PORTS);
    const Request mono[] = { { true, 0, 1, CLAP_PORT_MONO, nullptr }, { false, 0, 1, CLAP_PORT_MONO, nullptr } };
    ASSERT_TRUE (plugin->activate (48000.0, frames));
    EXPECT_FALSE (ports.can_apply_configuration (&plugin->plugin(), mono, 2));
    EXPECT_FALSE (ports.apply_configuration (&plugin->plugin(), mono, 2));
    EXPECT_EQ (plugin->mainOutputChannels(), 2u);

    // Mono applied while inactive then processes as mono.
    plugin->deactivate();
    // After deactivate, the request refused while active now succeeds.
    ASSERT_TRUE (ports.apply_configuration (&plugin->plugin(), mono, 2));
    ASSERT_TRUE (plugin->activate (48000.0, frames));
    ASSERT_TRUE (plugin->startProcessing());
    // One-channel buffers with a channel count of 1 match the mono layout just applied.
    ChannelBuffers<float> in (1, frames), out (1, frames);
    fillNoise (in, 3);
    EXPECT_EQ (plugin->process (in.get(), out.get(), 1, frames), CLAP_PROCESS_CONTINUE);
}
