#pragma once

#include "host/ClapPluginHost.h"

#include <string>
#include <vector>

namespace solvane::render
{
// A plug-in parameter with the id string it is known by (its CLAP id is the
// FNV-1a hash of that string), or "#<number>" for one we have no name for.
struct NamedParam
{
    std::string idString;
    host::ParamInfo info;
};

std::vector<NamedParam> namedParams (const host::ClapPluginHost& plugin);

// The --list-params table: id, name, range, default and the default's text.
std::string paramTable (const host::ClapPluginHost& plugin);

// Every parameter's id and the text it shows now, on one line
// ("min_freq 303 Hz, max_freq 10000 Hz, poles 14 poles, ..."), in the host's order.
std::string currentSettingsLine (const host::ClapPluginHost& plugin, const std::vector<NamedParam>& params);

// Sets one parameter from the command line: a number in the parameter's own
// units (which must be inside its range), or a text the parameter shows, such
// as "80%", "On" or "Square". Returns the text the parameter shows afterwards,
// or nothing with the reason in error.
std::optional<std::string> applySetting (host::ClapPluginHost& plugin, const std::vector<NamedParam>& params,
                                         const std::string& id, const std::string& valueText, std::string& error);
}
