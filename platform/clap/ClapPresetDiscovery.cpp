/*
 * Serves a host's preset browser through CLAP preset discovery. The factory makes one heap
 * Provider per indexer; its clap member is what the host holds, and its provider_data points back
 * at the Provider. The host calls init, which declares the preset file type and two locations (the
 * built-ins, which have no path, and the user folder), then get_metadata for any location, and
 * finally destroy, which frees the Provider. Metadata goes out through a Receiver that skips any
 * callback the host left null.
 */
#include "ClapPresetDiscovery.h"

#include "ClapPluginFactory.h"
#include "PresetCatalogue.h"
#include "PresetFolders.h"

#include <cstring>
#include <string>

namespace solvane::clap
{
namespace
{
    // One static descriptor for every provider; create compares the requested id against its id,
    // and each Provider points its desc at it.
    const clap_preset_discovery_provider_descriptor& providerDescriptor()
    {
        static const clap_preset_discovery_provider_descriptor descriptor {
            pluginClapVersion,
            "com.orbellinemachines.solvanePhaser.presets",
            "solvanePhaser presets",
            "Orbelline Machines",
        };

        return descriptor;
    }

    // One provider per indexer that asked for it; the indexer outlives it.
    struct Provider
    {
        // The part handed to the host; create sets its provider_data to the enclosing Provider so
        // the callbacks can find it again.
        clap_preset_discovery_provider clap {};
        const clap_preset_discovery_indexer* indexer = nullptr;
        // Copied at creation and kept for the Provider's life, so the pointer init passes in the
        // user location stays valid until destroy.
        std::string userFolder;
    };

    Provider& providerOf (const clap_preset_discovery_provider* p)
    {
        // Holds only for providers made by create, which stores the Provider itself in
        // provider_data.
        return *static_cast<Provider*> (p->provider_data);
    }

    //==============================================================================
    // The receiver's functions are optional in practice; every call checks.
    struct Receiver
    {
        // Borrowed from the host for the length of one get_metadata call.
        const clap_preset_discovery_metadata_receiver& r;

        bool begin (const juce::String& name, const char* loadKey) const
        {
            // False when the host has no begin_preset or declines the preset; callers then send
            // nothing more for it.
            return r.begin_preset != nullptr && r.begin_preset (&r, name.toRawUTF8(), loadKey);
        }

        void describePlugin (uint32_t flags) const
        {
            const clap_universal_plugin_id id { "clap", pluginDescriptor().id };

            if (r.add_plugin_id != nullptr)
                r.add_plugin_id (&r, &id);

            if (r.set_flags != nullptr)
                r.set_flags (&r, flags);
        }

        void creator (const char* name) const
        {
            if (r.add_creator != nullptr)
                r.add_creator (&r, name);
        }

        void feature (const juce::String& name) const
        {
            if (r.add_feature != nullptr && name.isNotEmpty())
                r.add_feature (&r, name.toRawUTF8());
        }

        void timestamps (const juce::File& file) const
        {
            // Milliseconds to whole seconds, rounded down, with times before 1970 clamped to 0:
            // 1,500 ms gives 1, and −2,000 ms gives 0.
            const auto seconds = [] (juce::Time t) { return (clap_timestamp) juce::jmax ((juce::int64) 0, t.toMilliseconds() / 1000); };

            if (r.set_timestamps != nullptr)
                r.set_timestamps (&r, seconds (file.getCreationTime()), seconds (file.getLastModificationTime()));
        }

        void error (const juce::String& message) const
        {
            // os_error is always 0 here, because the messages come from the plug-in, not from a
            // system call.
            if (r.on_error != nullptr)
                r.on_error (&r, 0, message.toRawUTF8());
        }
    };

    void listBuiltIns (const Receiver& receiver)
    {
        for (const auto& preset : PresetCatalogue::builtIns())
        {
            // A declined preset also ends the listing of every built-in after it.
            if (! receiver.begin (preset.name, preset.loadKey.toRawUTF8()))
                return;

            receiver.describePlugin (CLAP_PRESET_DISCOVERY_IS_FACTORY_CONTENT);
            receiver.creator (pluginDescriptor().vendor);
            receiver.feature (preset.category);
        }
    }

    // One preset file: its name is the file's name. A file that is not a
    // preset of this plug-in is reported and skipped; the host goes on.
    bool listFile (const Receiver& receiver, const juce::File& file, const char* loadKey)
    {
        juce::String whyNot;

        if (PresetCatalogue::readPresetFile (file, whyNot) == nullptr)
        {
            receiver.error (whyNot);
            return false;
        }

        // A refused begin still counts as success: the file was a valid preset, and the host
        // simply did not take it.
        if (receiver.begin (file.getFileNameWithoutExtension(), loadKey))
        {
            receiver.describePlugin (CLAP_PRESET_DISCOVERY_IS_USER_CONTENT);
            receiver.timestamps (file);
        }

        return true;
    }

    //==============================================================================
    bool init (const clap_preset_discovery_provider* p)
    {
        auto& self = providerOf (p);
        // create refuses a null indexer, so it is always set here.
        const auto& indexer = *self.indexer;

        const clap_preset_discovery_filetype filetype { "solvanePhaser preset", "A solvanePhaser preset document",
                                                        PresetCatalogue::fileExtension };

        const clap_preset_discovery_location builtIn { CLAP_PRESET_DISCOVERY_IS_FACTORY_CONTENT, "Built-in presets",
                                                       CLAP_PRESET_DISCOVERY_LOCATION_PLUGIN, nullptr };

        const clap_preset_discovery_location user { CLAP_PRESET_DISCOVERY_IS_USER_CONTENT, "User presets",
                                                    CLAP_PRESET_DISCOVERY_LOCATION_FILE, self.userFolder.c_str() };

        // Checked before any call, so the indexer never sees a file type without its locations.
        if (indexer.declare_filetype == nullptr || indexer.declare_location == nullptr)
            return false;

        // The indexer's answers are not checked; init succeeds once both functions exist.
        indexer.declare_filetype (&indexer, &filetype);
        indexer.declare_location (&indexer, &builtIn);
        indexer.declare_location (&indexer, &user);
        return true;
    }

    void destroy (const clap_preset_discovery_provider* p)
    {
        // Frees the Provider that create allocated, and p lives inside it, so p must not be used
        // after this.
        delete &providerOf (p);
    }

    bool getMetadata (const clap_preset_discovery_provider*, uint32_t kind, const char* location,
                      const clap_preset_discovery_metadata_receiver* metadataReceiver)
    {
        if (metadataReceiver == nullptr)
            return false;

        const Receiver receiver { *metadataReceiver };

        // The plug-in location has no path, so location is ignored here.
        if (kind == CLAP_PRESET_DISCOVERY_LOCATION_PLUGIN)
        {
            listBuiltIns (receiver);
            return true;
        }

        // A null location becomes an empty string, which is not an absolute path and is rejected
        // below.
        const auto path = juce::String::fromUTF8 (location != nullptr ? location : "");

        if (kind != CLAP_PRESET_DISCOVERY_LOCATION_FILE || ! juce::File::isAbsolutePath (path))
        {
            receiver.error ("not a location of this provider");
            return false;
        }

        const juce::File file (path);

        // Most hosts crawl the folder themselves and ask file by file; one
        // that asks about the folder gets its presets with their paths as keys.
        if (file.isDirectory())
        {
            // Unlike a single file, a folder's unreadable files are skipped without an error.
            for (const auto& child : PresetCatalogue::presetFilesIn (file))
            {
                juce::String whyNot;

                if (PresetCatalogue::readPresetFile (child, whyNot) == nullptr)
                    continue;

                // Each preset's full path is its load key, which the preset-load extension turns
                // back into a file when the location is a folder.
                if (! receiver.begin (child.getFileNameWithoutExtension(), child.getFullPathName().toRawUTF8()))
                    break;

                receiver.describePlugin (CLAP_PRESET_DISCOVERY_IS_USER_CONTENT);
                receiver.timestamps (child);
            }

            return true;
        }

        // A file location needs no load key, because the location itself names the file.
        return listFile (receiver, file, nullptr);
    }

    const void* getExtension (const clap_preset_discovery_provider*, const char*)
    {
        return nullptr;
    }

    //==============================================================================
    uint32_t count (const clap_preset_discovery_factory*)
    {
        return 1;
    }

    const clap_preset_discovery_provider_descriptor* descriptorAt (const clap_preset_discovery_factory*, uint32_t index)
    {
        return index == 0 ? &providerDescriptor() : nullptr;
    }

    const clap_preset_discovery_provider* create (const clap_preset_discovery_factory*,
                                                  const clap_preset_discovery_indexer* indexer, const char* providerId)
    {
        // Only this factory's own provider id is created; any other id, or a null argument, gives
        // null.
        if (indexer == nullptr || providerId == nullptr || std::strcmp (providerId, providerDescriptor().id) != 0)
            return nullptr;

        // Nothing may unwind into the host.
        try
        {
            // Freed by destroy through the returned pointer once the host is done with it.
            auto* provider = new Provider();
            provider->indexer = indexer;
            provider->userFolder = getUserPresetsFolder().getFullPathName().toStdString();
            provider->clap.desc = &providerDescriptor();
            provider->clap.provider_data = provider;
            provider->clap.init = init;
            provider->clap.destroy = destroy;
            provider->clap.get_metadata = getMetadata;
            provider->clap.get_extension = getExtension;
            return &provider->clap;
        }
        catch (...)
        {
            return nullptr;
        }
    }
}

const clap_preset_discovery_factory& presetDiscoveryFactory()
{
    static const clap_preset_discovery_factory factory { count, descriptorAt, create };
    return factory;
}
}
