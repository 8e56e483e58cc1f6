/*
 * Answers the host's latency, tail and note-port queries from the instance's processor. Latency is
 * the processor's sample count with negatives raised to 0, and the tail goes through the
 * instance's tail report together with the current sample rate. Note ports follow whether the
 * processor accepts or produces MIDI, one port each way at most.
 */
#include "ClapExtensions.h"
#include "ClapPluginInstance.h"

#include <cstring>

namespace solvane::clap
{
namespace
{
    uint32_t latency (const clap_plugin* plugin)
    {
        auto* instance = ClapPluginInstance::from (plugin);
        return instance != nullptr ? (uint32_t) std::max (0, instance->getProcessor().getLatencySamples()) : 0;
    }

    uint32_t tail (const clap_plugin* plugin)
    {
        auto* instance = ClapPluginInstance::from (plugin);

        if (instance == nullptr)
            return 0;

        return instance->getTailReport().tell (instance->getProcessor().getTailLengthSeconds(), instance->getSampleRate());
    }

    // The processor accepts MIDI (and ignores it), so there is one note input.
    uint32_t notePortCount (const clap_plugin* plugin, bool isInput)
    {
        auto* instance = ClapPluginInstance::from (plugin);

        if (instance == nullptr)
            return 0;

        const auto& processor = instance->getProcessor();
        return (isInput ? processor.acceptsMidi() : processor.producesMidi()) ? 1u : 0u;
    }

    bool notePortInfo (const clap_plugin* plugin, uint32_t index, bool isInput, clap_note_port_info* info)
    {
        if (info == nullptr || index >= notePortCount (plugin, isInput))
            return false;

        std::memset (info, 0, sizeof (*info));
        // Port ids equal their index, so each direction's single port has id 0.
        info->id = index;
        info->supported_dialects = CLAP_NOTE_DIALECT_CLAP | CLAP_NOTE_DIALECT_MIDI;
        info->preferred_dialect = CLAP_NOTE_DIALECT_MIDI;
        // strncpy stops one byte short of the array, and the memset above has already zeroed the
        // last byte, so the name always ends in a terminator.
        std::strncpy (info->name, isInput ? "MIDI In" : "MIDI Out", CLAP_NAME_SIZE - 1);
        return true;
    }
}

const clap_plugin_latency& latencyExtension()
{
    static const clap_plugin_latency extension { latency };
    return extension;
}

const clap_plugin_tail& tailExtension()
{
    static const clap_plugin_tail extension { tail };
    return extension;
}

const clap_plugin_note_ports& notePortsExtension()
{
    static const clap_plugin_note_ports extension { notePortCount, notePortInfo };
    return extension;
}
}
