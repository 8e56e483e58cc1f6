#pragma once

#include "ClapAbi.h"

#include <string>
#include <vector>

namespace solvane::host
{
// A host's preset indexer: asks a plug-in file's preset-discovery factory for
// its providers, lets each declare its file types and locations, then crawls
// them as a preset browser does: a plug-in location in one call, a file
// location file by file (folders walked recursively, only files with a
// declared extension). Everything the providers report is collected.
class ClapPresetIndexer
{
public:
    struct Location
    {
        uint32_t flags, kind;
        std::string name, location;
    };

    struct Preset
    {
        uint32_t locationKind;
        std::string location;          // the path asked about; empty for a plug-in location
        std::string name, loadKey;     // loadKey empty when the provider gave none
        std::vector<std::string> pluginIds, creators, features;
        uint32_t flags = 0;
        uint64_t modified = 0;
    };

    struct Error
    {
        std::string location, message;
    };

    // Looks the factory up under its final id, then its draft id.
    explicit ClapPresetIndexer (const clap_plugin_entry& entry);

    bool hasFactory() const noexcept        { return factory != nullptr; }

    // Creates, initialises and crawls every provider; false when one refused.
    bool crawl();

    std::vector<std::string> fileExtensions;
    std::vector<Location> locations;
    std::vector<Preset> presets;
    std::vector<Error> errors;

private:
    void crawlLocation (const clap_preset_discovery_provider& provider, const Location& location);
    void readFile (const clap_preset_discovery_provider& provider, const std::string& path);

    struct Callbacks;

    const clap_preset_discovery_factory* factory = nullptr;
    clap_preset_discovery_indexer indexer {};
    std::string currentLocation;
    uint32_t currentKind = 0;
};
}
