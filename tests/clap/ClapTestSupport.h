#pragma once

#include "host/ClapModule.h"
#include "host/ClapPluginHost.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class SolvanePhaserAudioProcessor;

namespace clap_test
{
inline constexpr const char* pluginId = "com.orbellinemachines.solvanePhaser";

// The folder with the CLAP ABI tables: $SOLVANE_SHARED_DIR when set, otherwise
// shared/ beside the repository.
std::filesystem::path sharedDataDir();

// The rows of a tab-separated table from that folder, without its header row.
// Fails the calling test when the file cannot be read.
std::vector<std::vector<std::string>> readSharedTable (const std::string& fileName);

// The plug-in file this build made, loaded once for all tests.
std::string builtPluginPath();
solvane::host::ClapModule& builtPlugin();

// A new, initialised instance of the built plug-in.
std::unique_ptr<solvane::host::ClapPluginHost> newInstance (solvane::host::HostFeatures features = {});

// The same, made by the wrapper compiled into this test program, so that a
// test can reach the processor behind it.
std::unique_ptr<solvane::host::ClapPluginHost> newInProcessInstance (solvane::host::HostFeatures features = {});
SolvanePhaserAudioProcessor& phaserOf (const solvane::host::ClapPluginHost& inProcessInstance);
}

namespace clap_test
{
// Channels of audio and the pointer array a CLAP buffer wants.
template <typename Sample>
struct ChannelBuffers
{
    ChannelBuffers (size_t channels, size_t frames) : data (channels, std::vector<Sample> (frames))
    {
        for (auto& channel : data)
            pointers.push_back (channel.data());
    }

    Sample* const* get() noexcept { return pointers.data(); }

    std::vector<std::vector<Sample>> data;
    std::vector<Sample*> pointers;
};

template <typename Sample>
bool allFinite (const ChannelBuffers<Sample>& buffers, size_t frames)
{
    for (const auto& channel : buffers.data)
        for (size_t i = 0; i < frames; ++i)
            if (! std::isfinite (channel[i]))
                return false;

    return true;
}

// A playing transport at a position, with tempo, time signature and both timelines.
clap_event_transport playingTransport (double seconds, double tempo);
}
