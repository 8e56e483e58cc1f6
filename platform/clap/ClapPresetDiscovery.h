#pragma once

#include "ClapAbi.h"

namespace solvane::clap
{
// The preset-discovery factory: one provider that shows a host's preset
// browser the built-in presets and the user's preset files. It needs no
// plug-in instance and may be used on any thread.
const clap_preset_discovery_factory& presetDiscoveryFactory();
}
