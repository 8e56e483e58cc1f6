#include "ClapAbi.h"
#include "ClapPluginFactory.h"
#include "ClapPresetDiscovery.h"

#include <cstring>

namespace
{
// The module keeps nothing that needs setting up or tearing down: the
// factories are static tables, and each instance starts the framework itself
// (its initialiser is counted across instances). So init and deinit have no
// work, and calling them any number of times, in any order, is harmless,
// including a second host or scanner in the same process.
bool entryInit (const char*)
{
    return true;
}

void entryDeinit()
{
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

// The one symbol the module exports (see clap-exports.map, clap-exports.def).
#if defined (_WIN32)
 #define SOLVANE_CLAP_EXPORT          // the DLL's definition file exports it
#else
 #define SOLVANE_CLAP_EXPORT __attribute__ ((visibility ("default")))
#endif

extern "C" SOLVANE_CLAP_EXPORT const clap_plugin_entry clap_entry {
    solvane::clap::pluginClapVersion,
    entryInit,
    entryDeinit,
    entryGetFactory,
};
