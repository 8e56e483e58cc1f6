#pragma once

#include "Lv2PortLayout.h"

#include <string>
#include <utility>
#include <vector>

namespace solvane::lv2
{
// A built-in preset as LV2 hosts load it: a value for every control port.
struct Lv2PortPreset
{
    std::string name;
    std::string uri;
    std::vector<std::pair<std::string, float>> portValues;    // symbol, value
};

// The bundle's Turtle, written from the plug-in's identity and control ports.
namespace Lv2Turtle
{
    std::string manifest (const std::vector<Lv2PortPreset>& presets);
    std::string plugin (const std::vector<Lv2ControlPort>& controls);
    std::string ui();
    std::string presets (const std::vector<Lv2PortPreset>& presets);

    // A float as the shortest decimal that reads back to the same float, with
    // a decimal point so that Turtle reads it as a number with a fraction.
    std::string number (float value);

    // Text as a quoted Turtle string.
    std::string quoted (const std::string& text);
}
}
