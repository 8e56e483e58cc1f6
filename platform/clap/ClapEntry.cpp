#include "ClapAbi.h"
#include "ClapPluginFactory.h"
#include "ClapPresetDiscovery.h"

#include <atomic>
#include <cstring>

namespace
{
// Hosts may initialise the entry more than once (several scanners, or a
// scanner and the plug-in host in one process); each init is matched by a
// deinit, and an unmatched deinit does nothing.
std::atomic<int> entryInitCount { 0 };

bool entryInit (const char*)
{
    entryInitCount.fetch_add (1);
    return true;
}

void entryDeinit()
{
    auto count = entryInitCount.load();

    while (count > 0 && ! entryInitCount.compare_exchange_weak (count, count - 1))
    {
    }
}

const void* entryGetFactory (const char* factoryId)
{
    if (factoryId == nullptr)
        return nullptr;

    if (std::strcmp (factoryId, CLAP_PLUGIN_FACTORY_ID) == 0)
        return &solvane::clap::pluginFactory();

    // Hosts still ask for the preset browser's factory under its draft id too.
    if (std::strcmp (factoryId, CLAP_PRESET_DISCOVERY_FACTORY_ID) == 0
        || std::strcmp (factoryId, CLAP_PRESET_DISCOVERY_FACTORY_ID_COMPAT) == 0)
        return &solvane::clap::presetDiscoveryFactory();

    return nullptr;
}
}

// The one symbol the module exports (see clap-exports.map).
extern "C" __attribute__ ((visibility ("default"))) const clap_plugin_entry clap_entry {
    solvane::clap::pluginClapVersion,
    entryInit,
    entryDeinit,
    entryGetFactory,
};
