#include "ClapExtensions.h"
#include "ClapPluginInstance.h"
#include "SolvanePhaserAudioProcessor.h"

namespace solvane::clap
{
// A host's preset browser loads what the preset-discovery provider listed: a
// built-in preset by its load key, or a preset file by its path. Either goes
// through the processor's own preset functions, exactly as the options menu
// does. A failure is told to the host and changes nothing.
namespace
{
    bool fromLocation (const clap_plugin* plugin, uint32_t kind, const char* location, const char* loadKey)
    {
        auto* instance = ClapPluginInstance::from (plugin);

        if (instance == nullptr || instance->getPhaser() == nullptr)
            return false;

        const auto& host = instance->getHost();

        // A preset changes the parameter tree: main thread only.
        if (host.isAudioThread())
            return false;

        auto& phaser = *instance->getPhaser();
        juce::String whyNot;

        const auto fail = [&] (const juce::String& message)
        {
            host.presetLoadFailed (kind, location, loadKey, message.toRawUTF8());
            return false;
        };

        const PresetCatalogue::BuiltIn* builtIn = nullptr;
        juce::File file;

        if (kind == CLAP_PRESET_DISCOVERY_LOCATION_PLUGIN)
        {
            builtIn = PresetCatalogue::builtInForKey (juce::String::fromUTF8 (loadKey != nullptr ? loadKey : ""));

            if (builtIn == nullptr)
                return fail ("no built-in preset with this load key");
        }
        else if (kind == CLAP_PRESET_DISCOVERY_LOCATION_FILE)
        {
            const auto path = juce::String::fromUTF8 (location != nullptr ? location : "");

            if (! juce::File::isAbsolutePath (path))
                return fail ("the preset location is not a file path");

            file = juce::File (path);

            // A folder location with the file's path as its key, as our own
            // provider lists the files of a folder it is asked about.
            if (file.isDirectory() && loadKey != nullptr && juce::File::isAbsolutePath (juce::String::fromUTF8 (loadKey)))
                file = juce::File (juce::String::fromUTF8 (loadKey));
        }
        else
        {
            return fail ("unknown preset location kind");
        }

        auto& parameters = instance->getParameters();
        parameters.notifyListenersOfHostChanges();

        {
            // The host asked for the preset: its values come back in a rescan,
            // not as changes the user made.
            ClapParameters::ScopedHostUnawareChanges loading (parameters);

            if (builtIn != nullptr)
                phaser.applyBuiltInPreset (*builtIn);
            else if (! phaser.applyPresetFile (file, whyNot))
                return fail (whyNot);
        }

        host.rescanParams (CLAP_PARAM_RESCAN_VALUES);
        host.presetLoaded (kind, location, loadKey);
        return true;
    }
}

const clap_plugin_preset_load& presetLoadExtension()
{
    static const clap_plugin_preset_load extension { fromLocation };
    return extension;
}
}
