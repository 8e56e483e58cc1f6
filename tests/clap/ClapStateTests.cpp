// Saving and loading state through the built plug-in's state extension.

#include "ClapParamId.h"
#include "ClapTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

using namespace clap_test;
using solvane::clap::paramIdFor;

namespace
{
// A state that differs from the defaults in every kind of parameter.
std::vector<uint8_t> changedState (solvane::host::ClapPluginHost& plugin)
{
    const std::pair<const char*, double> changes[] = {
        { "min_freq", 120.5 }, { "poles", 33.0 }, { "lfo_sync", 1.0 }, { "lfo_shape", 3.0 },
        { "gain", -4.5 },      { "phase", 1.25 }, { "feedback", 77.7 },
    };

    for (const auto& [id, value] : changes)
        plugin.inputEvents().addParamValue (paramIdFor (id), value);

    plugin.flushParams();
    return plugin.saveState().value_or (std::vector<uint8_t> {});
}

std::vector<double> valuesOf (const solvane::host::ClapPluginHost& plugin)
{
    std::vector<double> values;

    for (const auto& p : plugin.params())
        values.push_back (plugin.paramValue (p.id).value_or (-1.0e9));

    return values;
}
}

TEST (ClapState, SaveLoadSaveIsByteIdenticalAndCarriesToASecondInstance)
{
    auto first = newInstance();
    const auto saved = changedState (*first);
    ASSERT_FALSE (saved.empty());

    // Streams that move a few bytes per call, as some hosts' do.
    ASSERT_TRUE (first->loadState (saved, 3));
    EXPECT_EQ (first->saveState (7), saved);

    auto second = newInstance();
    ASSERT_TRUE (second->loadState (saved));
    EXPECT_EQ (second->saveState(), saved);
    EXPECT_EQ (valuesOf (*second), valuesOf (*first));
    EXPECT_EQ (second->paramValue (paramIdFor ("poles")), 33.0);

    // The host is told to read the values again after a load.
    EXPECT_GE (second->paramRescans.load(), 1);
    EXPECT_NE (second->lastRescanFlags.load() & CLAP_PARAM_RESCAN_VALUES, 0u);
}

TEST (ClapState, ValuesSetByTheHostWhileProcessingAreSaved)
{
    auto plugin = newInstance();
    ASSERT_TRUE (plugin->activate (48000.0, 64));
    ASSERT_TRUE (plugin->startProcessing());

    ChannelBuffers<float> audio (2, 64);
    plugin->inputEvents().addParamValue (paramIdFor ("depth"), 12.0);
    ASSERT_EQ (plugin->process (audio.get(), audio.get(), 2, 64), CLAP_PROCESS_SLEEP);

    // Saved before the host got round to the main-thread callback.
    const auto saved = plugin->saveState();
    ASSERT_TRUE (saved);

    auto other = newInstance();
    ASSERT_TRUE (other->loadState (*saved));
    EXPECT_EQ (other->paramValue (paramIdFor ("depth")), 12.0);
}

TEST (ClapState, BadStreamsAreRefusedAndChangeNothing)
{
    auto plugin = newInstance();
    const auto good = changedState (*plugin);
    ASSERT_GT (good.size(), 16u);

    std::mt19937 rng (1);
    std::vector<uint8_t> random (300);

    for (auto& b : random)
        b = (uint8_t) rng();

    std::vector<uint8_t> zeroLength (good);
    std::fill (zeroLength.begin() + 4, zeroLength.begin() + 8, 0);

    // A well-wrapped text that the framework's XML parser, asked directly,
    // never finishes reading.
    const std::string endless = "<??><s><??>v";
    std::vector<uint8_t> wrappedEndless { 'V', 'C', '2', '!', (uint8_t) endless.size(), 0, 0, 0 };
    wrappedEndless.insert (wrappedEndless.end(), endless.begin(), endless.end());
    wrappedEndless.push_back (0);

    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        { "a text the plain parser loops on", wrappedEndless },
        { "empty", {} },
        { "random bytes", random },
        { "the header alone", { good.begin(), good.begin() + 8 } },
        { "truncated", { good.begin(), good.begin() + (long) good.size() / 2 } },
        { "a length of zero", zeroLength },
        { "a document without the wrapping", { good.begin() + 8, good.end() } },
    };

    for (const auto& [name, data] : cases)
    {
        auto fresh = newInstance();
        const auto before = fresh->saveState();
        EXPECT_FALSE (fresh->loadState (data)) << name;
        EXPECT_EQ (fresh->saveState(), before) << name;
        EXPECT_EQ (fresh->paramRescans.load(), 0) << name;
    }

    // A stream that fails part-way.
    auto fresh = newInstance();
    const auto before = fresh->saveState();
    const auto* state = fresh->extension<clap_plugin_state> (CLAP_EXT_STATE);
    ASSERT_NE (state, nullptr);

    struct Failing
    {
        const std::vector<uint8_t>& data;
        bool first = true;
    } failing { good };

    clap_istream in {};
    in.ctx = &failing;
    in.read = [] (const clap_istream* s, void* buffer, uint64_t size) -> int64_t
    {
        auto& f = *static_cast<Failing*> (s->ctx);

        if (! f.first)
            return -1;

        f.first = false;
        const auto n = std::min<uint64_t> (size, f.data.size() / 2);
        std::memcpy (buffer, f.data.data(), n);
        return (int64_t) n;
    };

    EXPECT_FALSE (state->load (&fresh->plugin(), &in));
    EXPECT_EQ (fresh->saveState(), before);

    clap_ostream out {};
    out.write = [] (const clap_ostream*, const void*, uint64_t) -> int64_t { return -1; };
    EXPECT_FALSE (state->save (&fresh->plugin(), &out));

    EXPECT_FALSE (state->load (&fresh->plugin(), nullptr));
    EXPECT_FALSE (state->save (&fresh->plugin(), nullptr));
}
