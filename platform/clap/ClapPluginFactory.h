#pragma once

#include "ClapAbi.h"

namespace solvane::clap
{
// The CLAP version the plug-in is built against.
inline constexpr clap_version pluginClapVersion { 1, 2, 7 };

const clap_plugin_descriptor& pluginDescriptor();

// One plug-in: creates an instance for the descriptor's exact id, nothing otherwise.
const clap_plugin_factory& pluginFactory();
}
