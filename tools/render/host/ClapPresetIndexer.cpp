/*
 * Gathers a plug-in's presets through the CLAP preset-discovery factory. The constructor looks the
 * factory up and fills the indexer whose callbacks record file types and locations; crawl creates
 * each provider, and init is where it declares its locations, which are then walked one by one.
 * For each location or file a metadata receiver is built with this object as its context:
 * beginPreset appends a Preset stamped with currentKind and currentLocation, and later metadata
 * calls fill in the latest one. currentKind and currentLocation are shared state that
 * crawlLocation and readFile set before each get_metadata call, and fileExtensions grows across
 * all providers.
 */
#include "ClapPresetIndexer.h"

#include <algorithm>
#include <filesystem>

namespace solvane::host
{
// Static functions the plug-in calls; each recovers the indexer from the data pointer stored in
// the struct it is given.
struct ClapPresetIndexer::Callbacks
{
    static ClapPresetIndexer& of (const clap_preset_discovery_indexer* i)
    {
        return *static_cast<ClapPresetIndexer*> (i->indexer_data);
    }

    static ClapPresetIndexer& of (const clap_preset_discovery_metadata_receiver* r)
    {
        return *static_cast<ClapPresetIndexer*> (r->receiver_data);
    }

    // Maps a null C string to an empty one, since a std::string cannot be built from null.
    static std::string text (const char* s) { return s != nullptr ? s : ""; }

    static bool declareFiletype (const clap_preset_discovery_indexer* i, const clap_preset_discovery_filetype* type)
    {
        if (type == nullptr || type->name == nullptr)
            return false;

        // A null extension is stored as an empty string, which crawlLocation treats as matching
        // every file.
        of (i).fileExtensions.push_back (text (type->file_extension));
        return true;
    }

    static bool declareLocation (const clap_preset_discovery_indexer* i, const clap_preset_discovery_location* l)
    {
        if (l == nullptr || l->name == nullptr)
            return false;

        // A plug-in location has no path; a file location needs one.
        if ((l->kind == CLAP_PRESET_DISCOVERY_LOCATION_PLUGIN) != (l->location == nullptr))
            return false;

        of (i).locations.push_back ({ l->flags, l->kind, l->name, text (l->location) });
        return true;
    }

    // Soundpacks are accepted but not recorded.
    static bool declareSoundpack (const clap_preset_discovery_indexer*, const clap_preset_discovery_soundpack*)
    {
        return true;
    }

    static const void* getExtension (const clap_preset_discovery_indexer*, const char*) { return nullptr; }

    // The preset most recently begun; metadata that arrives before any preset exists is dropped.
    static Preset* current (const clap_preset_discovery_metadata_receiver* r)
    {
        auto& self = of (r);
        return self.presets.empty() ? nullptr : &self.presets.back();
    }

    static void onError (const clap_preset_discovery_metadata_receiver* r, int32_t, const char* message)
    {
        // Errors are tagged with the file being read, or with an empty location for the plug-in
        // location.
        of (r).errors.push_back ({ of (r).currentLocation, text (message) });
    }

    static bool beginPreset (const clap_preset_discovery_metadata_receiver* r, const char* name, const char* loadKey)
    {
        auto& self = of (r);
        Preset preset;
        preset.locationKind = self.currentKind;
        preset.location = self.currentLocation;
        preset.name = text (name);
        preset.loadKey = text (loadKey);
        self.presets.push_back (preset);
        return true;
    }

    static void addPluginId (const clap_preset_discovery_metadata_receiver* r, const clap_universal_plugin_id* id)
    {
        if (auto* p = current (r); p != nullptr && id != nullptr)
            p->pluginIds.push_back (text (id->abi) + ":" + text (id->id));
    }

    static void setSoundpackId (const clap_preset_discovery_metadata_receiver*, const char*) {}

    static void setFlags (const clap_preset_discovery_metadata_receiver* r, uint32_t flags)
    {
        if (auto* p = current (r))
            p->flags = flags;
    }

    static void addCreator (const clap_preset_discovery_metadata_receiver* r, const char* creator)
    {
        if (auto* p = current (r))
            p->creators.push_back (text (creator));
    }

    static void setDescription (const clap_preset_discovery_metadata_receiver*, const char*) {}

    // Only the modification time is kept; the creation time is ignored.
    static void setTimestamps (const clap_preset_discovery_metadata_receiver* r, clap_timestamp, clap_timestamp modified)
    {
        if (auto* p = current (r))
            p->modified = modified;
    }

    static void addFeature (const clap_preset_discovery_metadata_receiver* r, const char* feature)
    {
        if (auto* p = current (r))
            p->features.push_back (text (feature));
    }

    static void addExtraInfo (const clap_preset_discovery_metadata_receiver*, const char*, const char*) {}
};

ClapPresetIndexer::ClapPresetIndexer (const clap_plugin_entry& entry)
{
    // Tries the current factory ID, then the compat one; once a factory is found, later IDs are
    // not asked.
    for (const char* id : { CLAP_PRESET_DISCOVERY_FACTORY_ID, CLAP_PRESET_DISCOVERY_FACTORY_ID_COMPAT })
        if (factory == nullptr)
            factory = static_cast<const clap_preset_discovery_factory*> (entry.get_factory (id));

    indexer.clap_version = { 1, 2, 7 };
    indexer.name = "solvane-render";
    indexer.vendor = "Orbelline Machines";
    indexer.url = "";
    indexer.version = "1.0";
    indexer.indexer_data = this;
    indexer.declare_filetype = Callbacks::declareFiletype;
    indexer.declare_location = Callbacks::declareLocation;
    indexer.declare_soundpack = Callbacks::declareSoundpack;
    indexer.get_extension = Callbacks::getExtension;
}

// Returns false at once on a null descriptor or a failed create, keeping what earlier providers
// gave; otherwise true only if every provider's init succeeded.
bool ClapPresetIndexer::crawl()
{
    if (factory == nullptr)
        return false;

    bool allInitialised = true;

    for (uint32_t i = 0; i < factory->count (factory); ++i)
    {
        const auto* descriptor = factory->get_descriptor (factory, i);

        if (descriptor == nullptr || descriptor->id == nullptr)
            return false;

        const auto* provider = factory->create (factory, &indexer, descriptor->id);

        if (provider == nullptr)
            return false;

        // Locations declared from here on belong to this provider, so only those are crawled for
        // it.
        const auto firstLocation = locations.size();

        if (provider->init (provider))
        {
            // A copy, so that locations declared while crawling cannot move the vector under the
            // loop.
            const std::vector<Location> declared (locations.begin() + (long) firstLocation, locations.end());

            for (const auto& location : declared)
                crawlLocation (*provider, location);
        }
        else
        {
            allInitialised = false;
        }

        // Each created provider is destroyed, whether or not init succeeded.
        provider->destroy (provider);
    }

    return allInitialised;
}

// A plug-in location gets one get_metadata call with no path; a path naming a regular file is read
// directly; any other path is walked as a directory tree.
void ClapPresetIndexer::crawlLocation (const clap_preset_discovery_provider& provider, const Location& location)
{
    currentKind = location.kind;

    if (location.kind == CLAP_PRESET_DISCOVERY_LOCATION_PLUGIN)
    {
        currentLocation.clear();
        clap_preset_discovery_metadata_receiver receiver {
            this, Callbacks::onError, Callbacks::beginPreset, Callbacks::addPluginId, Callbacks::setSoundpackId,
            Callbacks::setFlags, Callbacks::addCreator, Callbacks::setDescription, Callbacks::setTimestamps,
            Callbacks::addFeature, Callbacks::addExtraInfo,
        };

        if (! provider.get_metadata (&provider, location.kind, nullptr, &receiver))
            errors.push_back ({ "", "get_metadata failed for the plug-in location" });

        return;
    }

    namespace fs = std::filesystem;
    std::error_code ec;

    if (fs::is_regular_file (location.location, ec))
        return readFile (provider, location.location);

    std::vector<std::string> files;

    // The walk ends at the first filesystem error, so a missing directory yields no files and no
    // error entry.
    for (fs::recursive_directory_iterator it (location.location, ec), end; ! ec && it != end; it.increment (ec))
    {
        if (! it->is_regular_file (ec))
            continue;

        const auto extension = it->path().extension().string();

        // The path's extension includes its dot, so a declared "preset" matches "a.preset"; the
        // comparison is case-sensitive and an empty declared extension matches everything.
        for (const auto& wanted : fileExtensions)
            if (wanted.empty() || extension == "." + wanted)
            {
                files.push_back (it->path().string());
                break;
            }
    }

    // Sorted so the presets come out in the same order whatever order the directory lists them in.
    std::sort (files.begin(), files.end());

    for (const auto& file : files)
        readFile (provider, file);
}

void ClapPresetIndexer::readFile (const clap_preset_discovery_provider& provider, const std::string& path)
{
    // Sets the shared tags before get_metadata so that every preset and error from this file
    // carries its path.
    currentKind = CLAP_PRESET_DISCOVERY_LOCATION_FILE;
    currentLocation = path;

    clap_preset_discovery_metadata_receiver receiver {
        this, Callbacks::onError, Callbacks::beginPreset, Callbacks::addPluginId, Callbacks::setSoundpackId,
        Callbacks::setFlags, Callbacks::addCreator, Callbacks::setDescription, Callbacks::setTimestamps,
        Callbacks::addFeature, Callbacks::addExtraInfo,
    };

    // A file the provider cannot read is reported through on_error; the crawl goes on.
    provider.get_metadata (&provider, CLAP_PRESET_DISCOVERY_LOCATION_FILE, path.c_str(), &receiver);
}
}
