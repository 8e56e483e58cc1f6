// The built plug-in file as a host first meets it: exports, entry and factory.

#include "ClapParamId.h"
#include "ClapTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <set>

using namespace clap_test;

// Tests the built plug-in binary the way a host first meets it: its dynamic exports, the init and
// deinit life cycle of clap_entry, and the single-plug-in factory reached through builtPlugin().
// Instances come from newInstance() or ClapPluginHost::create. Each instance must report the very
// descriptor pointer the factory returns. The export check runs nm through a shell, so it is
// skipped on Windows.
TEST (ClapModule, ExportsOnlyTheEntry)
{
   #if defined (_WIN32)
    GTEST_SKIP() << "no nm on Windows: scripts/test-windows.sh reads the DLL's exports with objdump";
   #endif
    // --defined-only drops symbols the library only imports; the single quotes keep a path with
    // spaces as one shell word.
    const auto command = "nm -D --defined-only '" + builtPluginPath() + "'";
    // Using pclose as the deleter closes the pipe on every exit, including a failed assertion.
    std::unique_ptr<FILE, int (*) (FILE*)> pipe (popen (command.c_str(), "r"), pclose);
    ASSERT_NE (pipe, nullptr);

    std::vector<std::string> exported;
    char line[1024];

    while (std::fgets (line, sizeof (line), pipe.get()) != nullptr)
    {
        // The name runs from after the last space to the last character that is not a line break;
        // for "0000 T clap_entry\n" the space is at 6 and the last such character at 16, so substr
        // takes 10 characters, clap_entry.
        std::string text (line);

        // "<address> <type> <name>"
        if (const auto space = text.rfind (' '); space != std::string::npos)
            exported.push_back (text.substr (space + 1, text.find_last_not_of ("\r\n") - space));
    }

    // Exactly one defined dynamic symbol is allowed, so any other exported name fails the test.
    EXPECT_EQ (exported, std::vector<std::string> { "clap_entry" });
}

TEST (ClapModule, EntryInitAndDeinitAreSafeToRepeatInAnyOrder)
{
    // A second load of the same file shares the first one's entry: its init and
    // deinit must pair up without disturbing the first.
    std::string error;
    auto second = solvane::host::ClapModule::load (builtPluginPath(), error);
    ASSERT_NE (second, nullptr) << error;

    const auto& entry = builtPlugin().entry();
    // init and deinit on the shared entry, followed by releasing the second handle, must still
    // leave newInstance able to create.
    EXPECT_TRUE (entry.init (builtPluginPath().c_str()));
    entry.deinit();
    second.reset();
    EXPECT_NE (newInstance(), nullptr);

    // More deinits than inits do no harm, and init works again afterwards.
    entry.deinit();
    entry.deinit();
    EXPECT_TRUE (entry.init (builtPluginPath().c_str()));
    EXPECT_NE (newInstance(), nullptr);
}

TEST (ClapModule, EntryAndFactoryDescribeOnePlugin)
{
    const auto& entry = builtPlugin().entry();
    EXPECT_EQ (entry.clap_version.major, 1u);
    EXPECT_EQ (entry.clap_version.minor, 2u);
    EXPECT_EQ (entry.clap_version.revision, 7u);

    // The plug-in factory id must return the same factory object the host wrapper holds.
    EXPECT_EQ (entry.get_factory (CLAP_PLUGIN_FACTORY_ID), &builtPlugin().factory());

    // The preset-discovery factory is the only other one (see ClapPresetTests).
    for (const char* other : { "clap.preset-discovery-factory/1", "clap.plugin-factory/2", "", "clap.plugin-factor" })
        EXPECT_EQ (entry.get_factory (other), nullptr) << other;

    // A null id must return nullptr rather than being dereferenced.
    EXPECT_EQ (entry.get_factory (nullptr), nullptr);

    const auto& factory = builtPlugin().factory();
    ASSERT_EQ (factory.get_plugin_count (&factory), 1u);
    // Index 1 is past the only plug-in.
    EXPECT_EQ (factory.get_plugin_descriptor (&factory, 1), nullptr);

    const auto* d = factory.get_plugin_descriptor (&factory, 0);
    ASSERT_NE (d, nullptr);
    EXPECT_EQ (d->clap_version.major, 1u);
    EXPECT_EQ (d->clap_version.minor, 2u);
    EXPECT_EQ (d->clap_version.revision, 7u);
    EXPECT_STREQ (d->id, "com.orbellinemachines.solvanePhaser");
    EXPECT_STREQ (d->name, "solvanePhaser");
    EXPECT_STREQ (d->vendor, "Orbelline Machines");
    EXPECT_STREQ (d->url, "");
    EXPECT_STREQ (d->manual_url, "");
    EXPECT_STREQ (d->support_url, "");
    EXPECT_STREQ (d->version, "1.1.3");
    EXPECT_STREQ (d->description, "solvanePhaser");

    std::vector<std::string> features;

    // features is a nullptr-terminated array, collected in order.
    for (auto* f = d->features; *f != nullptr; ++f)
        features.emplace_back (*f);

    EXPECT_EQ (features, (std::vector<std::string> { "fx", "glitch", "random", "audio-effect" }));

    // The instance describes itself with the factory's descriptor.
    EXPECT_EQ (newInstance()->plugin().desc, d);
}

TEST (ClapModule, FactoryCreatesOnlyForTheExactId)
{
    const auto& factory = builtPlugin().factory();

    struct Case
    {
        const char* id;
        bool creates;
    };

    // Near misses differ by a trailing character, a trailing space, letter case, truncation or
    // emptiness, so only an exact byte match creates.
    const Case cases[] = {
        { "com.orbellinemachines.solvanePhaser", true },
        { "com.orbellinemachines.solvanePhaser2", false },
        { "com.orbellinemachines.solvanePhaser ", false },
        { "com.orbellinemachines.solvanephaser", false },
        { "com.orbellinemachines.solvane", false },
        { "", false },
    };

    for (const auto& c : cases)
    {
        std::string error;
        auto instance = solvane::host::ClapPluginHost::create (factory, c.id, error);
        EXPECT_EQ (instance != nullptr, c.creates) << '"' << c.id << '"';
    }

    clap_host host {};
    host.clap_version = { 1, 2, 7 };
    // A null plug-in id and a null host are each refused.
    EXPECT_EQ (factory.create_plugin (&factory, &host, nullptr), nullptr);
    EXPECT_EQ (factory.create_plugin (&factory, nullptr, "com.orbellinemachines.solvanePhaser"), nullptr);
}

TEST (ClapModule, ParameterIdsAreDistinctAndValid)
{
    // FNV-1a of the id string; the known value pins the scheme down.
    EXPECT_EQ (solvane::clap::paramIdFor ("a"), 0xe40c292cu);

    std::set<clap_id> ids;

    for (const auto& p : newInstance()->params())
    {
        EXPECT_NE (p.id, CLAP_INVALID_ID);
        ids.insert (p.id);
    }

    // Fourteen distinct ids in the set; two names hashing to the same id would shrink it.
    EXPECT_EQ (ids.size(), 14u);
}
