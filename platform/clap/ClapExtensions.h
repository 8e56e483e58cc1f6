#pragma once

#include "ClapAbi.h"

namespace solvane::clap
{
// The plug-in's answer to get_extension: the extension struct for an id, or
// null for an extension the plug-in does not offer.
const void* pluginExtension (const char* id);

const clap_plugin_audio_ports& audioPortsExtension();
const clap_plugin_audio_ports_config& audioPortsConfigExtension();
const clap_plugin_params& paramsExtension();
const clap_plugin_state& stateExtension();
const clap_plugin_latency& latencyExtension();
const clap_plugin_tail& tailExtension();
const clap_plugin_note_ports& notePortsExtension();
const clap_plugin_gui& guiExtension();
const clap_plugin_posix_fd_support& posixFdSupportExtension();
const clap_plugin_timer_support& timerSupportExtension();
const clap_plugin_preset_load& presetLoadExtension();
const clap_plugin_remote_controls& remoteControlsExtension();
const clap_plugin_audio_ports_activation& audioPortsActivationExtension();
const clap_plugin_configurable_audio_ports& configurableAudioPortsExtension();
const clap_plugin_context_menu& contextMenuExtension();
const clap_plugin_param_indication& paramIndicationExtension();

class ClapPluginInstance;

// Lets the editor ask the host for its menu on a parameter, when the host has one.
void offerHostParameterMenu (ClapPluginInstance& instance);
}
