// Calls a host makes in the wrong state, or without the extensions a plug-in
// would like: each fails cleanly or is ignored, and the plug-in keeps working.

#include "ClapParamId.h"
#include "ClapTestSupport.h"

#include <gtest/gtest.h>

using namespace clap_test;

TEST (ClapLifecycle, CallsInTheWrongStateFailCleanly)
{
    // An instance straight from the factory, before init.
    const auto& factory = builtPlugin().factory();
    // Zero-initialised, so every host callback pointer is null; the plug-in must not call any of
    // them before init.
    clap_host host {};
    host.clap_version = { 1, 2, 7 };
    host.name = host.vendor = host.url = host.version = "";

    const auto* plugin = factory.create_plugin (&factory, &host, pluginId);
    ASSERT_NE (plugin, nullptr);

    ChannelBuffers<float> audio (2, 64);
    clap_audio_buffer buffer {};
    // The same buffer serves as input and output, so the block is processed in place.
    buffer.data32 = const_cast<float**> (audio.get());
    buffer.channel_count = 2;
    clap_process block {};
    block.frames_count = 64;
    block.audio_inputs = &buffer;
    block.audio_inputs_count = 1;
    block.audio_outputs = &buffer;
    block.audio_outputs_count = 1;

    // Before init, activate, start_processing and process all refuse; the void calls that follow
    // must simply return.
    EXPECT_FALSE (plugin->activate (plugin, 48000.0, 1, 64)) << "before init";
    EXPECT_FALSE (plugin->start_processing (plugin));
    EXPECT_EQ (plugin->process (plugin, &block), CLAP_PROCESS_ERROR);
    plugin->deactivate (plugin);
    plugin->stop_processing (plugin);
    plugin->reset (plugin);
    plugin->on_main_thread (plugin);

    ASSERT_TRUE (plugin->init (plugin));
    EXPECT_FALSE (plugin->init (plugin)) << "init twice";

    // A sample rate that is zero, negative or NaN, or a maximum block of zero frames, is refused
    // and leaves the instance inactive, so the valid activate below still succeeds.
    EXPECT_FALSE (plugin->activate (plugin, 0.0, 1, 64));
    EXPECT_FALSE (plugin->activate (plugin, -44100.0, 1, 64));
    EXPECT_FALSE (plugin->activate (plugin, std::nan (""), 1, 64));
    EXPECT_FALSE (plugin->activate (plugin, 48000.0, 1, 0));
    EXPECT_FALSE (plugin->start_processing (plugin)) << "before activate";

    ASSERT_TRUE (plugin->activate (plugin, 48000.0, 1, 64));
    EXPECT_FALSE (plugin->activate (plugin, 48000.0, 1, 64)) << "activate twice";
    EXPECT_EQ (plugin->process (plugin, &block), CLAP_PROCESS_ERROR) << "before start_processing";

    ASSERT_TRUE (plugin->start_processing (plugin));
    EXPECT_FALSE (plugin->start_processing (plugin));
    // A null process struct is an error even while processing.
    EXPECT_EQ (plugin->process (plugin, nullptr), CLAP_PROCESS_ERROR);

    // Deactivating while processing is ignored: processing goes on.
    plugin->deactivate (plugin);
    // SLEEP rather than ERROR shows the instance is still processing after the ignored deactivate.
    EXPECT_EQ (plugin->process (plugin, &block), CLAP_PROCESS_SLEEP);

    // Buffers that do not match the ports are refused.
    clap_audio_buffer mono = buffer;
    // One output channel against a stereo port.
    mono.channel_count = 1;
    block.audio_outputs = &mono;
    EXPECT_EQ (plugin->process (plugin, &block), CLAP_PROCESS_ERROR);
    block.audio_outputs = &buffer;

    clap_audio_buffer noData {};
    // Two channels are claimed but the data pointers stay null.
    noData.channel_count = 2;
    block.audio_outputs = &noData;
    EXPECT_EQ (plugin->process (plugin, &block), CLAP_PROCESS_ERROR);
    block.audio_outputs = &buffer;

    // Repeated stop and deactivate calls must be harmless no-ops.
    plugin->stop_processing (plugin);
    plugin->stop_processing (plugin);
    plugin->deactivate (plugin);
    plugin->deactivate (plugin);

    // Destroyed while still processing: stopped and deactivated on the way out.
    ASSERT_TRUE (plugin->activate (plugin, 44100.0, 1, 64));
    ASSERT_TRUE (plugin->start_processing (plugin));
    // destroy must cope with an instance that is still active and processing.
    plugin->destroy (plugin);
}

TEST (ClapLifecycle, WorksWithAHostThatOffersNoExtensions)
{
    // All three host features are turned off.
    auto plugin = newInstance ({ false, false, false });
    ASSERT_TRUE (plugin->activate (48000.0, 128));
    ASSERT_TRUE (plugin->startProcessing());

    ChannelBuffers<float> audio (2, 128);
    plugin->inputEvents().addParamValue (solvane::clap::paramIdFor ("depth"), 70.0);
    // The parameter event still takes effect with no host extensions; the value reads back below.
    EXPECT_EQ (plugin->process (audio.get(), audio.get(), 2, 128), CLAP_PROCESS_SLEEP);
    EXPECT_EQ (plugin->paramValue (solvane::clap::paramIdFor ("depth")), 70.0);

    plugin->stopProcessing();
    plugin->deactivate();

    // State is saved and loaded through the plug-in alone, with nothing from the host.
    const auto saved = plugin->saveState();
    ASSERT_TRUE (saved);
    EXPECT_TRUE (plugin->loadState (*saved));
}

TEST (ClapLifecycle, TheHostHearsOfItsMisbehaviourThroughItsLog)
{
    auto plugin = newInstance();
    // start_processing before activate is the host's mistake; the plug-in refuses it and writes
    // exactly one message to the host's log, naming the call.
    EXPECT_FALSE (plugin->plugin().start_processing (&plugin->plugin()));
    ASSERT_EQ (plugin->logMessages().size(), 1u);
    EXPECT_NE (plugin->logMessages()[0].find ("start_processing"), std::string::npos);
}
