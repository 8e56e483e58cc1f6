#pragma once

#include "Lv2Turtle.h"

#include <vector>

// The nine built-in presets as LV2 presets: "Default" and the grouped ones, in
// the options menu's order, each a value for every control port: the values
// that choosing the preset in the options menu gives the parameters, in the
// ports' units. Hosts apply them to their own controls, so they show what the
// plug-in plays; the editor size is no port and stays as it is.
namespace Lv2Presets
{
    std::vector<solvane::lv2::Lv2PortPreset> builtIn();
}
