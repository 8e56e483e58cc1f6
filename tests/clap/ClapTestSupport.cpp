/*
 * Helpers shared by the CLAP tests: finding the shared data folder and reading its tab-separated
 * tables, finding and loading the built plug-in, making host-wrapped instances either from that
 * loaded module or from the factory compiled into this test program, and building a playing
 * transport event. Environment variables can replace both the data folder and the plug-in path,
 * and they must be set before the first call to builtPlugin, which keeps the module it loads. Both
 * instance makers throw instead of returning null, so a test that cannot get an instance stops
 * there.
 */
#include "ClapTestSupport.h"

#include "ClapPluginFactory.h"
#include "ClapPluginInstance.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace clap_test
{
std::filesystem::path sharedDataDir()
{
    // An unset variable and an empty one both fall back to the compiled-in folder; a value from
    // the environment is used as given, without normalising.
    if (const char* fromEnvironment = std::getenv ("SOLVANE_SHARED_DIR"); fromEnvironment != nullptr && *fromEnvironment != 0)
        return fromEnvironment;

    return std::filesystem::path (SOLVANE_SHARED_DIR).lexically_normal();
}

std::vector<std::vector<std::string>> readSharedTable (const std::string& fileName)
{
    const auto path = sharedDataDir() / fileName;
    std::ifstream in (path);
    std::vector<std::vector<std::string>> rows;

    // A missing file records a non-fatal failure and returns no rows, so the calling test keeps
    // running with an empty table.
    if (! in)
    {
        ADD_FAILURE() << "cannot read " << path << " (shared/ is expected beside the repository, or set SOLVANE_SHARED_DIR)";
        return rows;
    }

    std::string line;
    // The first line is the header row, read here and dropped; an empty file gives no rows.
    std::getline (in, line);

    while (std::getline (in, line))
    {
        // Dropping a trailing carriage return lets tables saved with Windows line endings split
        // the same way.
        if (! line.empty() && line.back() == '\r')
            line.pop_back();

        if (line.empty())
            continue;

        std::vector<std::string> cells;
        std::stringstream cellStream (line);
        std::string cell;

        // Splitting with getline keeps empty cells between tabs but drops a trailing one: "a\t\tb"
        // gives three cells, while "a\t" gives one.
        while (std::getline (cellStream, cell, '\t'))
            cells.push_back (cell);

        rows.push_back (cells);
    }

    return rows;
}

std::string builtPluginPath()
{
    // Another build of the plug-in (one with sanitizers, or an older one to
    // compare with) can be put under the same tests.
    if (const char* other = std::getenv ("SOLVANE_TEST_PLUGIN"); other != nullptr && *other != 0)
        return other;

    return SOLVANE_CLAP_PLUGIN_PATH;
}

solvane::host::ClapModule& builtPlugin()
{
    // The lambda runs on the first call, so the plug-in path is read only then. If loading throws,
    // the static is left uninitialised, and the next call tries the load again.
    static const auto module = []
    {
        std::string error;
        auto loaded = solvane::host::ClapModule::load (builtPluginPath(), error);

        if (loaded == nullptr)
            throw std::runtime_error (error);

        return loaded;
    }();

    return *module;
}

std::unique_ptr<solvane::host::ClapPluginHost> newInstance (solvane::host::HostFeatures features)
{
    std::string error;
    auto instance = solvane::host::ClapPluginHost::create (builtPlugin(), pluginId, error, features);

    if (instance == nullptr)
        throw std::runtime_error (error);

    return instance;
}

std::unique_ptr<solvane::host::ClapPluginHost> newInProcessInstance (solvane::host::HostFeatures features)
{
    std::string error;
    // Same as newInstance, but the factory is the one linked into this program rather than one
    // from the loaded module.
    auto instance = solvane::host::ClapPluginHost::create (solvane::clap::pluginFactory(), pluginId, error, features);

    if (instance == nullptr)
        throw std::runtime_error (error);

    return instance;
}

SolvanePhaserAudioProcessor& phaserOf (const solvane::host::ClapPluginHost& inProcessInstance)
{
    // Meant for instances from newInProcessInstance, whose plugin is the wrapper compiled into
    // this program.
    return *solvane::clap::ClapPluginInstance::from (&inProcessInstance.plugin())->getPhaser();
}
}

namespace clap_test
{
clap_event_transport playingTransport (double seconds, double tempo)
{
    // Example: 2.5 s at 90 bpm gives 2.5 × 90 / 60 = 3.75 beats.
    const auto beats = seconds * tempo / 60.0;

    clap_event_transport t {};
    t.header = { sizeof (t), 0, CLAP_CORE_EVENT_SPACE_ID, CLAP_EVENT_TRANSPORT, 0 };
    t.flags = CLAP_TRANSPORT_HAS_TEMPO | CLAP_TRANSPORT_HAS_BEATS_TIMELINE | CLAP_TRANSPORT_HAS_SECONDS_TIMELINE
            | CLAP_TRANSPORT_HAS_TIME_SIGNATURE | CLAP_TRANSPORT_IS_PLAYING;
    // Both positions are turned into CLAP's fixed-point time by scaling with the factor and
    // rounding to the nearest integer.
    t.song_pos_beats = (clap_beattime) std::llround (beats * (double) CLAP_BEATTIME_FACTOR);
    t.song_pos_seconds = (clap_sectime) std::llround (seconds * (double) CLAP_SECTIME_FACTOR);
    t.tempo = tempo;
    // The bar start is worked out for 4/4 only. At 3.75 beats, floor(3.75 / 4) = 0, so the bar is
    // 0 and starts at beat 0. At 20 beats, the bar is 5 and starts at beat 20.
    t.bar_start = (clap_beattime) std::llround (std::floor (beats / 4.0) * 4.0 * (double) CLAP_BEATTIME_FACTOR);
    t.bar_number = (int32_t) std::floor (beats / 4.0);
    t.tsig_num = 4;
    t.tsig_denom = 4;
    return t;
}
}
