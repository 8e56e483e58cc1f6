/*
 * Maps the hosted CLAP plug-in's parameters to the id strings of ParameterIds and sets them from
 * command-line text. namedParams names each parameter by comparing clap::paramIdFor of every known
 * id with its CLAP id. paramTable and currentSettingsLine format that list. applySetting looks an
 * id up in the list, turns a plain number or a shown text into a value, checks the range, then
 * queues the value as an event and flushes it to the plug-in.
 */
#include "ParameterSettings.h"

#include "ClapParamId.h"
#include "ParameterIds.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace solvane::render
{
namespace
{
    // %g keeps at most six significant digits and drops trailing zeros: 0.5 prints as "0.5", 20000
    // as "20000" and 1234567 as "1.23457e+06".
    std::string formatNumber (double v)
    {
        char text[64];
        std::snprintf (text, sizeof (text), "%g", v);
        return text;
    }

    std::optional<double> parsePlainNumber (const std::string& text)
    {
        // end is where strtod stopped reading, which tells whether the whole text was one number.
        char* end = nullptr;
        const auto value = std::strtod (text.c_str(), &end);

        // Only text that is wholly one finite number passes. "12" passes. "12 Hz" fails because
        // end stops at the space. The empty text fails, and "inf" or "nan" fail the isfinite
        // check.
        if (text.empty() || end != text.c_str() + text.size() || ! std::isfinite (value))
            return std::nullopt;

        return value;
    }

    // Drops all whitespace and lowercases the rest, so "On", " on" and "O N" all fold to "on".
    std::string folded (const std::string& text)
    {
        std::string result;

        for (const auto c : text)
            if (! std::isspace ((unsigned char) c))
                result += (char) std::tolower ((unsigned char) c);

        return result;
    }

    // True when strtod reads at least one character, as for "80%" or "-3 dB", and false for
    // "Square".
    bool startsWithNumber (const std::string& text)
    {
        char* end = nullptr;
        std::strtod (text.c_str(), &end);
        return end != text.c_str();
    }
}

std::vector<NamedParam> namedParams (const host::ClapPluginHost& plugin)
{
    std::vector<NamedParam> result;

    for (const auto& info : plugin.params())
    {
        // The fallback name "#<id>" is kept for any parameter whose CLAP id matches none of
        // ParameterIds::all.
        std::string idString = "#" + std::to_string (info.id);

        // Every known id is tried for every parameter, and a later match overwrites an earlier
        // one.
        for (const auto* id : ParameterIds::all)
            if (clap::paramIdFor (id) == info.id)
                idString = id;

        result.push_back ({ idString, info });
    }

    return result;
}

std::string paramTable (const host::ClapPluginHost& plugin)
{
    const auto params = namedParams (plugin);
    std::string table;
    char line[512];

    std::snprintf (line, sizeof (line), "%-14s %-21s %10s %10s %10s  %s\n", "id", "name", "min", "max", "default", "default text");
    table += line;

    for (const auto& p : params)
    {
        // "?" marks a default that the plug-in gives no text for.
        const auto text = plugin.valueToText (p.info.id, p.info.defaultValue).value_or ("?");
        std::snprintf (line, sizeof (line), "%-14s %-21s %10s %10s %10s  %s\n", p.idString.c_str(), p.info.name.c_str(),
                       formatNumber (p.info.minValue).c_str(), formatNumber (p.info.maxValue).c_str(),
                       formatNumber (p.info.defaultValue).c_str(), text.c_str());
        table += line;
    }

    return table;
}

std::string currentSettingsLine (const host::ClapPluginHost& plugin, const std::vector<NamedParam>& params)
{
    std::string line;

    for (const auto& p : params)
    {
        const auto value = plugin.paramValue (p.info.id);
        // A parameter with no readable value gets no text, and both cases show as "?".
        const auto text = value ? plugin.valueToText (p.info.id, *value) : std::nullopt;

        line += (line.empty() ? "" : ", ") + p.idString + " " + text.value_or ("?");
    }

    return line;
}

std::optional<std::string> applySetting (host::ClapPluginHost& plugin, const std::vector<NamedParam>& params,
                                         const std::string& id, const std::string& valueText, std::string& error)
{
    const auto found = std::find_if (params.begin(), params.end(), [&] (const NamedParam& p) { return p.idString == id; });

    if (found == params.end())
    {
        error = "unknown parameter id \"" + id + "\" (--list-params shows them all)";
        return std::nullopt;
    }

    const auto& info = found->info;
    // The first path is a plain number in the parameter's own units, checked directly against the
    // advertised range.
    auto value = parsePlainNumber (valueText);

    if (value)
    {
        if (*value < info.minValue || *value > info.maxValue)
        {
            error = "value " + valueText + " for " + id + " is out of range (" + formatNumber (info.minValue) + " to "
                  + formatNumber (info.maxValue) + ")";
            return std::nullopt;
        }
    }
    else
    {
        // Anything else, such as "80%" or "Square", goes through the plug-in's own text parser.
        value = plugin.textToValue (info.id, valueText);

        // A text without a number must be one the parameter shows ("Square",
        // "On"); otherwise the parameter would quietly take some other value.
        const auto shown = value ? plugin.valueToText (info.id, *value) : std::nullopt;

        // A text that starts with a number ("80%") is accepted on a successful parse alone, since
        // its shown form may differ in spacing or digits. A text without a leading number must
        // fold to the same string the plug-in shows for the parsed value.
        if (! value || ! shown || (! startsWithNumber (valueText) && folded (*shown) != folded (valueText)))
        {
            error = "\"" + valueText + "\" is not a value " + id + " understands";
            return std::nullopt;
        }

        if (*value < info.minValue || *value > info.maxValue)
        {
            error = "value " + valueText + " for " + id + " is out of range";
            return std::nullopt;
        }
    }

    // The value is queued as an input event and flushed at once, so it is in place before any
    // later state save or render.
    plugin.inputEvents().addParamValue (info.id, *value);
    plugin.flushParams();

    // Reports what the plug-in shows for its own value after the flush. It falls back to the
    // requested value if the plug-in gives no value, and to the typed text if the plug-in gives no
    // text.
    return plugin.valueToText (info.id, plugin.paramValue (info.id).value_or (*value)).value_or (valueText);
}
}
