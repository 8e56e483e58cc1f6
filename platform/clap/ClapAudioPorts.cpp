/*
 * Answers the host's CLAP audio-ports and audio-ports-config queries from the JUCE processor's
 * buses. Port queries read the processor's current bus layout directly. Config queries walk a
 * fixed list of candidate layouts, stereo then mono, and keep only those the processor's layout
 * check accepts: a config index counts supported layouts only, while a config id names the
 * candidate itself. Selecting a config applies that channel set to every input and output bus, and
 * is refused while the instance is active.
 */
#include "ClapExtensions.h"
#include "ClapPluginInstance.h"

#include <cstring>

namespace solvane::clap
{
// One input and one output port, following the processor's buses; stereo by
// default, with mono offered as a ports configuration wherever the processor
// accepts it.
namespace
{
    struct PortsConfig
    {
        clap_id id;
        const char* name;
        // Called on each use to build the channel set, so the table holds no channel-set objects.
        juce::AudioChannelSet (*channels)();
    };

    // Every layout the host may choose from, in order of preference; only those
    // the processor accepts are offered.
    const PortsConfig candidateConfigs[] = {
        { 0, "Stereo", juce::AudioChannelSet::stereo },
        { 1, "Mono", juce::AudioChannelSet::mono },
    };

    const char* portTypeFor (int numChannels)
    {
        // Any count other than 1 or 2 gets a null port type.
        return numChannels == 1 ? CLAP_PORT_MONO : numChannels == 2 ? CLAP_PORT_STEREO : nullptr;
    }

    juce::AudioProcessor::BusesLayout layoutFor (const juce::AudioProcessor& processor, const PortsConfig& config)
    {
        // Starting from the current layout keeps the number of buses and only replaces each bus's
        // channel set.
        auto layout = processor.getBusesLayout();

        for (auto& set : layout.inputBuses)
            set = config.channels();

        for (auto& set : layout.outputBuses)
            set = config.channels();

        return layout;
    }

    const PortsConfig* supportedConfig (const juce::AudioProcessor& processor, uint32_t index)
    {
        for (const auto& config : candidateConfigs)
            if (processor.checkBusesLayoutSupported (layoutFor (processor, config)) && index-- == 0)
                return &config;

        return nullptr;
    }

    //==============================================================================
    uint32_t portCount (const clap_plugin* plugin, bool isInput)
    {
        auto* instance = ClapPluginInstance::from (plugin);
        return instance != nullptr ? (uint32_t) instance->getProcessor().getBusCount (isInput) : 0;
    }

    bool portInfo (const clap_plugin* plugin, uint32_t index, bool isInput, clap_audio_port_info* info)
    {
        auto* instance = ClapPluginInstance::from (plugin);

        if (instance == nullptr || info == nullptr)
            return false;

        const auto& processor = instance->getProcessor();
        const auto* bus = processor.getBus (isInput, (int) index);

        if (bus == nullptr)
            return false;

        const auto numChannels = bus->getNumberOfChannels();

        // Zeroing first leaves every field not set below at zero, including the rest of the name
        // buffer.
        std::memset (info, 0, sizeof (*info));
        info->id = index;
        bus->getName().copyToUTF8 (info->name, CLAP_NAME_SIZE);
        // Only the first port is flagged as main.
        info->flags = CLAP_AUDIO_PORT_SUPPORTS_64BITS | (index == 0 ? CLAP_AUDIO_PORT_IS_MAIN : 0u);
        info->channel_count = (uint32_t) numChannels;
        info->port_type = portTypeFor (numChannels);
        // A port is paired for in-place processing with the opposite-direction port of the same
        // index, when that port exists.
        info->in_place_pair = processor.getBus (! isInput, (int) index) != nullptr ? index : CLAP_INVALID_ID;
        return true;
    }

    //==============================================================================
    uint32_t configCount (const clap_plugin* plugin)
    {
        auto* instance = ClapPluginInstance::from (plugin);

        if (instance == nullptr)
            return 0;

        uint32_t n = 0;

        // Counts by probing indices until the first miss, so the result is at most the two
        // candidates.
        while (supportedConfig (instance->getProcessor(), n) != nullptr)
            ++n;

        return n;
    }

    bool configInfo (const clap_plugin* plugin, uint32_t index, clap_audio_ports_config* info)
    {
        auto* instance = ClapPluginInstance::from (plugin);

        if (instance == nullptr || info == nullptr)
            return false;

        const auto& processor = instance->getProcessor();
        const auto* config = supportedConfig (processor, index);

        if (config == nullptr)
            return false;

        // Channel counts come from the candidate config, not from the processor's present layout.
        const auto numChannels = (uint32_t) config->channels().size();

        std::memset (info, 0, sizeof (*info));
        info->id = config->id;
        // Copying at most CLAP_NAME_SIZE - 1 bytes into the zeroed struct leaves the name
        // null-terminated.
        std::strncpy (info->name, config->name, CLAP_NAME_SIZE - 1);
        info->input_port_count = (uint32_t) processor.getBusCount (true);
        info->output_port_count = (uint32_t) processor.getBusCount (false);
        info->has_main_input = info->input_port_count > 0;
        info->main_input_channel_count = info->has_main_input ? numChannels : 0;
        info->main_input_port_type = info->has_main_input ? portTypeFor ((int) numChannels) : nullptr;
        info->has_main_output = info->output_port_count > 0;
        info->main_output_channel_count = info->has_main_output ? numChannels : 0;
        info->main_output_port_type = info->has_main_output ? portTypeFor ((int) numChannels) : nullptr;
        return true;
    }

    bool selectConfig (const clap_plugin* plugin, clap_id configId)
    {
        auto* instance = ClapPluginInstance::from (plugin);

        // The layout may only change while the plug-in is inactive.
        if (instance == nullptr || instance->isActive())
            return false;

        auto& processor = instance->getProcessor();

        for (const auto& config : candidateConfigs)
            if (config.id == configId)
                return processor.setBusesLayout (layoutFor (processor, config));

        return false;
    }
}

const clap_plugin_audio_ports& audioPortsExtension()
{
    // Function-local statics give the host a pointer that stays valid for the whole process.
    // Initialiser order must follow the struct's field order.
    static const clap_plugin_audio_ports extension { portCount, portInfo };
    return extension;
}

const clap_plugin_audio_ports_config& audioPortsConfigExtension()
{
    static const clap_plugin_audio_ports_config extension { configCount, configInfo, selectConfig };
    return extension;
}
}
