#include "ClapExtensions.h"
#include "ClapPluginInstance.h"

namespace solvane::clap
{
// The host may switch the one input and the one output port off while the
// plug-in is inactive: an inactive input is processed as silence, and with
// an inactive output nothing is processed or written.
namespace
{
    bool canActivateWhileProcessing (const clap_plugin*)
    {
        return false;
    }

    bool setActive (const clap_plugin* plugin, bool isInput, uint32_t portIndex, bool isActive, uint32_t)
    {
        auto* instance = ClapPluginInstance::from (plugin);

        if (instance == nullptr || instance->isActive() || portIndex >= (uint32_t) instance->getProcessor().getBusCount (isInput))
            return false;

        instance->setPortActive (isInput, isActive);
        return true;
    }
}

const clap_plugin_audio_ports_activation& audioPortsActivationExtension()
{
    static const clap_plugin_audio_ports_activation extension { canActivateWhileProcessing, setActive };
    return extension;
}
}
