/*
 * Answers the host's get_extension by matching the id against a fixed table of extension structs,
 * each reached through its own accessor. Several extensions appear twice, under their final and
 * draft ids, so a host asking by either name gets the same struct. The descriptor and timer
 * extensions are withheld unless the native window layer says the host runs the event loop.
 */
#include "ClapExtensions.h"
#include "ClapNativeWindow.h"

#include <cstring>

namespace solvane::clap
{
const void* pluginExtension (const char* id)
{
    if (id == nullptr)
        return nullptr;

    struct Offered
    {
        const char* id;
        const void* extension;
    };

    // Rebuilt on each call; the accessors return references, so comparing addresses below picks
    // out the descriptor and timer entries.
    const Offered offered[] = {
        { CLAP_EXT_AUDIO_PORTS, &audioPortsExtension() },
        { CLAP_EXT_AUDIO_PORTS_CONFIG, &audioPortsConfigExtension() },
        { CLAP_EXT_PARAMS, &paramsExtension() },
        { CLAP_EXT_STATE, &stateExtension() },
        { CLAP_EXT_LATENCY, &latencyExtension() },
        { CLAP_EXT_TAIL, &tailExtension() },
        { CLAP_EXT_NOTE_PORTS, &notePortsExtension() },
        { CLAP_EXT_GUI, &guiExtension() },
        // On Linux the host runs the framework's event loop for the editor
        // through these; elsewhere they are not offered (see below).
        { CLAP_EXT_POSIX_FD_SUPPORT, &posixFdSupportExtension() },
        { CLAP_EXT_TIMER_SUPPORT, &timerSupportExtension() },
        { CLAP_EXT_PRESET_LOAD, &presetLoadExtension() },
        { CLAP_EXT_PRESET_LOAD_COMPAT, &presetLoadExtension() },
        { CLAP_EXT_REMOTE_CONTROLS, &remoteControlsExtension() },
        { CLAP_EXT_REMOTE_CONTROLS_COMPAT, &remoteControlsExtension() },
        { CLAP_EXT_AUDIO_PORTS_ACTIVATION, &audioPortsActivationExtension() },
        { CLAP_EXT_AUDIO_PORTS_ACTIVATION_COMPAT, &audioPortsActivationExtension() },
        { CLAP_EXT_CONFIGURABLE_AUDIO_PORTS, &configurableAudioPortsExtension() },
        { CLAP_EXT_CONFIGURABLE_AUDIO_PORTS_COMPAT, &configurableAudioPortsExtension() },
        { CLAP_EXT_CONTEXT_MENU, &contextMenuExtension() },
        { CLAP_EXT_CONTEXT_MENU_COMPAT, &contextMenuExtension() },
        { CLAP_EXT_PARAM_INDICATION, &paramIndicationExtension() },
        { CLAP_EXT_PARAM_INDICATION_COMPAT, &paramIndicationExtension() },
    };

    // Linear search, first match wins; an unknown id falls through to null, and so does a matched
    // descriptor or timer entry when the host does not run the event loop.
    for (const auto& o : offered)
        if (std::strcmp (o.id, id) == 0)
            return NativeWindow::hostRunsEventLoop
                       || (o.extension != &posixFdSupportExtension() && o.extension != &timerSupportExtension())
                       ? o.extension
                       : nullptr;

    return nullptr;
}
}
