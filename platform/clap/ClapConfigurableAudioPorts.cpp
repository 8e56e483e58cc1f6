#include "ClapExtensions.h"
#include "ClapPluginInstance.h"

#include <cstring>

namespace solvane::clap
{
// The host may ask for mono or stereo ports directly (rather than through the
// list of ports configurations): the same two layouts, mono in and out or
// stereo in and out, applied only while the plug-in is inactive. Requests
// that would leave any other layout are refused as a whole.
namespace
{
    bool layoutFor (ClapPluginInstance& instance, const clap_audio_port_configuration_request* requests, uint32_t count,
                    juce::AudioProcessor::BusesLayout& layout)
    {
        auto& processor = instance.getProcessor();

        if (instance.isActive() || (requests == nullptr && count > 0))
            return false;

        layout = processor.getBusesLayout();

        for (uint32_t i = 0; i < count; ++i)
        {
            const auto& r = requests[i];
            auto& buses = r.is_input ? layout.inputBuses : layout.outputBuses;

            if (r.port_index >= (uint32_t) buses.size() || r.port_details != nullptr)
                return false;

            const char* expectedType = r.channel_count == 1 ? CLAP_PORT_MONO : r.channel_count == 2 ? CLAP_PORT_STEREO : nullptr;

            if (expectedType == nullptr || (r.port_type != nullptr && std::strcmp (r.port_type, expectedType) != 0))
                return false;

            buses.getReference ((int) r.port_index) = r.channel_count == 1 ? juce::AudioChannelSet::mono()
                                                                           : juce::AudioChannelSet::stereo();
        }

        return processor.checkBusesLayoutSupported (layout);
    }

    bool canApply (const clap_plugin* plugin, const clap_audio_port_configuration_request* requests, uint32_t count)
    {
        auto* instance = ClapPluginInstance::from (plugin);
        juce::AudioProcessor::BusesLayout layout;
        return instance != nullptr && layoutFor (*instance, requests, count, layout);
    }

    bool apply (const clap_plugin* plugin, const clap_audio_port_configuration_request* requests, uint32_t count)
    {
        auto* instance = ClapPluginInstance::from (plugin);
        juce::AudioProcessor::BusesLayout layout;

        return instance != nullptr && layoutFor (*instance, requests, count, layout)
            && instance->getProcessor().setBusesLayout (layout);
    }
}

const clap_plugin_configurable_audio_ports& configurableAudioPortsExtension()
{
    static const clap_plugin_configurable_audio_ports extension { canApply, apply };
    return extension;
}
}
