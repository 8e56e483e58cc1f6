#include "ClapExtensions.h"
#include "ClapPluginInstance.h"
#include "HostState.h"

#include <limits>

namespace solvane::clap
{
namespace
{
    // Far beyond any state this plug-in writes; a stream that goes on longer is
    // not one of ours.
    constexpr uint64_t maxStateSize = 16u * 1024u * 1024u;

    // Streams may move fewer bytes per call than asked for, so both directions loop.
    bool writeAll (const clap_ostream& stream, const void* data, size_t size)
    {
        auto* bytes = static_cast<const uint8_t*> (data);

        while (size > 0)
        {
            const auto written = stream.write (&stream, bytes, size);

            if (written <= 0 || (uint64_t) written > size)
                return false;

            bytes += written;
            size -= (size_t) written;
        }

        return true;
    }

    bool readAll (const clap_istream& stream, juce::MemoryBlock& data)
    {
        uint8_t chunk[4096];

        for (;;)
        {
            const auto read = stream.read (&stream, chunk, sizeof (chunk));

            if (read == 0)
                return true;

            if (read < 0 || (uint64_t) read > sizeof (chunk) || data.getSize() + (uint64_t) read > maxStateSize)
                return false;

            data.append (chunk, (size_t) read);
        }
    }

    bool save (const clap_plugin* plugin, const clap_ostream* stream)
    {
        auto* instance = ClapPluginInstance::from (plugin);

        if (instance == nullptr || stream == nullptr || stream->write == nullptr)
            return false;

        // The parameter tree hears of the host's latest values before it is written.
        instance->getParameters().notifyListenersOfHostChanges();

        juce::MemoryBlock data;
        instance->getProcessor().getStateInformation (data);

        return data.getSize() > 0 && writeAll (*stream, data.getData(), data.getSize());
    }

    bool load (const clap_plugin* plugin, const clap_istream* stream)
    {
        auto* instance = ClapPluginInstance::from (plugin);

        if (instance == nullptr || stream == nullptr || stream->read == nullptr)
            return false;

        juce::MemoryBlock data;

        if (! readAll (*stream, data) || data.isEmpty() || data.getSize() > (size_t) std::numeric_limits<int>::max())
            return false;

        // Only the framework's wrapping of a state document reaches the processor;
        // anything else is refused here and changes nothing. The check goes
        // through the same guarded reader as the processor, never straight to
        // the framework's parser, which some malformed texts crash or hang.
        if (HostState::unwrap (data.getData(), (int) data.getSize()) == nullptr)
            return false;

        auto& parameters = instance->getParameters();
        parameters.notifyListenersOfHostChanges();

        {
            ClapParameters::ScopedHostUnawareChanges loading (parameters);
            instance->getProcessor().setStateInformation (data.getData(), (int) data.getSize());
        }

        instance->getHost().rescanParams (CLAP_PARAM_RESCAN_VALUES);
        return true;
    }
}

const clap_plugin_state& stateExtension()
{
    static const clap_plugin_state extension { save, load };
    return extension;
}
}
