/*
 * Writes the Turtle documents that describe the plug-in to LV2 hosts: the manifest, the plug-in
 * with its ports, the UI and the presets. Every document starts with the same prefixes. The
 * plug-in document puts the control ports, the four audio ports and the transport port in one
 * lv2:port list. Numbers go through number, which always writes a decimal point or an exponent,
 * and free text goes through quoted, which escapes quotes and backslashes.
 */
#include "Lv2Turtle.h"

#include "Lv2Urids.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace solvane::lv2
{
namespace
{
    // The library file the manifest names for both the plug-in and the UI.
    const std::string binary = "libsolvanePhaser.so";

    // The plug prefix is the plug-in URI followed by a colon, so plug:input_group names a resource
    // under the plug-in's own URI.
    std::string prefixes()
    {
        return "@prefix atom:  <http://lv2plug.in/ns/ext/atom#> .\n"
               "@prefix bufs:  <http://lv2plug.in/ns/ext/buf-size#> .\n"
               "@prefix doap:  <http://usefulinc.com/ns/doap#> .\n"
               "@prefix foaf:  <http://xmlns.com/foaf/0.1/> .\n"
               "@prefix lv2:   <http://lv2plug.in/ns/lv2core#> .\n"
               "@prefix opts:  <http://lv2plug.in/ns/ext/options#> .\n"
               "@prefix pg:    <http://lv2plug.in/ns/ext/port-groups#> .\n"
               "@prefix plug:  <" + std::string (Lv2Uris::plugin) + ":> .\n"
               "@prefix pprops: <http://lv2plug.in/ns/ext/port-props#> .\n"
               "@prefix pset:  <http://lv2plug.in/ns/ext/presets#> .\n"
               "@prefix rdf:   <http://www.w3.org/1999/02/22-rdf-syntax-ns#> .\n"
               "@prefix rdfs:  <http://www.w3.org/2000/01/rdf-schema#> .\n"
               "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n"
               "@prefix time:  <http://lv2plug.in/ns/ext/time#> .\n"
               "@prefix ui:    <http://lv2plug.in/ns/extensions/ui#> .\n"
               "@prefix units: <http://lv2plug.in/ns/extensions/units#> .\n"
               "@prefix urid:  <http://lv2plug.in/ns/ext/urid#> .\n"
               "\n";
    }

    std::string uri (const std::string& u)
    {
        return "<" + u + ">";
    }

    // Version a.b.c: LV2 keeps the minor and micro numbers.
    int versionPart (int which)
    {
        const std::string version (JucePlugin_VersionString);
        std::istringstream in (version);
        std::string part;

        // Splits the version string at dots and returns the part at that position. For 1.4.2, part
        // 1 is 4 and part 2 is 2; a missing or non-numeric part gives 0.
        for (int i = 0; std::getline (in, part, '.'); ++i)
            if (i == which)
                return std::atoi (part.c_str());

        return 0;
    }

    // Each audio port joins its stereo group and names its side, so hosts can pair the channels.
    std::string audioPort (const char* direction, uint32_t index, const char* symbol, const char* name,
                           const char* group, const char* side)
    {
        std::ostringstream out;
        out << "[\n"
            << "\t\ta lv2:" << direction << " , lv2:AudioPort ;\n"
            << "\t\tlv2:index " << index << " ;\n"
            << "\t\tlv2:symbol \"" << symbol << "\" ;\n"
            << "\t\tlv2:name \"" << name << "\" ;\n"
            << "\t\tpg:group plug:" << group << " ;\n"
            << "\t\tlv2:designation pg:" << side << " ;\n"
            << "\t]";
        return out.str();
    }

    // The symbol is written without escaping and the name is escaped through quoted.
    std::string controlPort (const Lv2ControlPort& port)
    {
        std::ostringstream out;
        out << "[\n"
            << "\t\ta lv2:InputPort , lv2:ControlPort ;\n"
            << "\t\tlv2:index " << port.index << " ;\n"
            << "\t\tlv2:symbol \"" << port.symbol << "\" ;\n"
            << "\t\tlv2:name " << Lv2Turtle::quoted (port.name) << " ;\n"
            << "\t\tlv2:default " << Lv2Turtle::number (port.defaultValue) << " ;\n"
            << "\t\tlv2:minimum " << Lv2Turtle::number (port.minimum) << " ;\n"
            << "\t\tlv2:maximum " << Lv2Turtle::number (port.maximum) << " ;\n";

        // The properties a port has are joined by commas under a single lv2:portProperty.
        std::vector<std::string> properties;

        if (port.integer)     properties.push_back ("lv2:integer");
        if (port.enumeration) properties.push_back ("lv2:enumeration");
        if (port.toggled)     properties.push_back ("lv2:toggled");
        if (port.logarithmic) properties.push_back ("pprops:logarithmic");

        if (! properties.empty())
        {
            out << "\t\tlv2:portProperty ";

            for (size_t i = 0; i < properties.size(); ++i)
                out << (i > 0 ? " , " : "") << properties[i];

            out << " ;\n";
        }

        // unit is a name from the LV2 units vocabulary, written after the units: prefix.
        if (port.unit != nullptr)
            out << "\t\tunits:unit units:" << port.unit << " ;\n";

        if (! port.scalePoints.empty())
        {
            out << "\t\tlv2:scalePoint ";

            // Each scale point is a blank node with its label and value, and the points are
            // separated by commas.
            for (size_t i = 0; i < port.scalePoints.size(); ++i)
                out << (i > 0 ? " , " : "") << "[\n"
                    << "\t\t\trdfs:label " << Lv2Turtle::quoted (port.scalePoints[i].first) << " ;\n"
                    << "\t\t\trdf:value " << Lv2Turtle::number (port.scalePoints[i].second) << "\n"
                    << "\t\t]";

            out << " ;\n";
        }

        out << "\t]";
        return out.str();
    }
}

std::string Lv2Turtle::number (float value)
{
    // Non-finite values are written as zero.
    if (! std::isfinite (value))
        value = 0.0f;

    // Negative zero also compares equal here, so it is written as 0.0 as well.
    if (value == 0.0f)
        return "0.0";

    char text[64];
    // The nine-significant-digit form is kept when no plain decimal below reads back as the same
    // float; 1e-5 prints as 9.99999975e-06 and stays that way.
    std::snprintf (text, sizeof (text), "%.9g", (double) value);

    // Plain decimals where the magnitude allows, as few places as read back.
    if (std::abs (value) >= 1.0e-4f && std::abs (value) < 1.0e7f)
        for (int places = 1; places <= 12; ++places)
        {
            // Tries 1 to 12 places and keeps the first text that parses back to exactly this
            // float. 0.1f prints as 0.100000001 in %.9g but already matches as 0.1 at one place,
            // and 3 becomes 3.0.
            char fixed[64];
            std::snprintf (fixed, sizeof (fixed), "%.*f", places, (double) value);

            if (std::strtof (fixed, nullptr) == value)
            {
                std::snprintf (text, sizeof (text), "%s", fixed);
                break;
            }
        }

    std::string result (text);

    // Turtle reads a bare digit string as an integer, so a point is added: 1e8 prints as 100000000
    // and becomes 100000000.0.
    if (result.find_first_of (".e") == std::string::npos)
        result += ".0";

    return result;
}

// Only double quotes and backslashes are escaped; every other character is copied as it is.
std::string Lv2Turtle::quoted (const std::string& text)
{
    std::string out = "\"";

    for (auto c : text)
    {
        if (c == '"' || c == '\\')
            out += '\\';

        out += c;
    }

    return out + "\"";
}

// The manifest names the plug-in and the UI with the same library, points them to dsp.ttl and
// ui.ttl, and links each preset to presets.ttl.
std::string Lv2Turtle::manifest (const std::vector<Lv2PortPreset>& presets)
{
    std::ostringstream out;
    out << prefixes()
        << uri (Lv2Uris::plugin) << "\n"
        << "\ta lv2:Plugin ;\n"
        << "\tlv2:binary <" << binary << "> ;\n"
        << "\trdfs:seeAlso <dsp.ttl> .\n\n"
        << uri (Lv2Uris::ui) << "\n"
        << "\ta ui:X11UI ;\n"
        << "\tlv2:binary <" << binary << "> ;\n"
        << "\trdfs:seeAlso <ui.ttl> .\n";

    for (const auto& preset : presets)
        out << "\n" << uri (preset.uri) << "\n"
            << "\ta pset:Preset ;\n"
            << "\tlv2:appliesTo " << uri (Lv2Uris::plugin) << " ;\n"
            << "\trdfs:seeAlso <presets.ttl> .\n";

    return out.str();
}

std::string Lv2Turtle::plugin (const std::vector<Lv2ControlPort>& controls)
{
    std::ostringstream out;
    // The two port groups are declared first, so the audio ports can refer to them as
    // plug:input_group and plug:output_group.
    out << prefixes()
        << "plug:input_group\n"
        << "\ta pg:InputGroup , pg:StereoGroup ;\n"
        << "\tlv2:symbol \"input\" ;\n"
        << "\trdfs:label \"Input\" .\n\n"
        << "plug:output_group\n"
        << "\ta pg:OutputGroup , pg:StereoGroup ;\n"
        << "\tlv2:symbol \"output\" ;\n"
        << "\trdfs:label \"Output\" .\n\n"
        << uri (Lv2Uris::plugin) << "\n"
        << "\ta lv2:Plugin , lv2:PhaserPlugin , doap:Project ;\n"
        << "\tdoap:name " << quoted (JucePlugin_Name) << " ;\n"
        << "\tdoap:description " << quoted ("A stereo phaser with tempo-synchronised modulation") << " ;\n"
        << "\tdoap:maintainer [\n"
        << "\t\tfoaf:name " << quoted (JucePlugin_Manufacturer) << " ;\n"
        << "\t\tfoaf:homepage <" << JucePlugin_ManufacturerWebsite << "> ;\n"
        << "\t\tfoaf:mbox <mailto:" << JucePlugin_ManufacturerEmail << "> ;\n"
        << "\t] ;\n"
        << "\tdoap:release [\n"
        << "\t\tdoap:revision " << quoted (JucePlugin_VersionString) << " ;\n"
        << "\t] ;\n"
        << "\tlv2:minorVersion " << versionPart (1) << " ;\n"
        << "\tlv2:microVersion " << versionPart (2) << " ;\n"
        << "\tlv2:requiredFeature urid:map ;\n"
        << "\tlv2:optionalFeature lv2:hardRTCapable , opts:options ;\n"
        << "\tlv2:extensionData state:interface , opts:interface ;\n"
        << "\topts:supportedOption bufs:maxBlockLength ;\n"
        << "\tui:ui " << uri (Lv2Uris::ui) << " ;\n"
        << "\tpg:mainInput plug:input_group ;\n"
        << "\tpg:mainOutput plug:output_group ;\n"
        << "\tlv2:port ";

    // Each control port is followed by a comma, because the audio and transport ports always come
    // after it in the same list.
    for (const auto& port : controls)
        out << controlPort (port) << " , ";

    // The transport port is optional for the host and accepts time:Position events, which
    // Lv2PlayHead reads.
    out << audioPort ("InputPort", PortIndex::audioIn1, "audio_in_1", "Audio In 1", "input_group", "left") << " , "
        << audioPort ("InputPort", PortIndex::audioIn2, "audio_in_2", "Audio In 2", "input_group", "right") << " , "
        << audioPort ("OutputPort", PortIndex::audioOut1, "audio_out_1", "Audio Out 1", "output_group", "left") << " , "
        << audioPort ("OutputPort", PortIndex::audioOut2, "audio_out_2", "Audio Out 2", "output_group", "right") << " , "
        << "[\n"
        << "\t\ta lv2:InputPort , atom:AtomPort ;\n"
        << "\t\tatom:bufferType atom:Sequence ;\n"
        << "\t\tatom:supports time:Position ;\n"
        << "\t\tlv2:designation lv2:control ;\n"
        << "\t\tlv2:index " << PortIndex::transport << " ;\n"
        << "\t\tlv2:symbol \"transport\" ;\n"
        << "\t\tlv2:name \"Transport\" ;\n"
        << "\t\tlv2:portProperty lv2:connectionOptional ;\n"
        << "\t] .\n";

    return out.str();
}

std::string Lv2Turtle::ui()
{
    std::ostringstream out;
    // The UI requires instance access, idle calls and a parent window; resize and touch are
    // optional.
    out << prefixes()
        << uri (Lv2Uris::ui) << "\n"
        << "\ta ui:X11UI ;\n"
        << "\tlv2:binary <" << binary << "> ;\n"
        << "\tlv2:requiredFeature ui:idleInterface , ui:parent , <http://lv2plug.in/ns/ext/instance-access> ;\n"
        << "\tlv2:optionalFeature ui:resize , ui:touch ;\n"
        << "\tlv2:extensionData ui:idleInterface .\n";
    return out.str();
}

std::string Lv2Turtle::presets (const std::vector<Lv2PortPreset>& presets)
{
    std::ostringstream out;
    out << prefixes();

    for (const auto& preset : presets)
    {
        // Each preset sets ports by symbol, so its values are port values, in the units the
        // control ports show.
        out << uri (preset.uri) << "\n"
            << "\ta pset:Preset ;\n"
            << "\tlv2:appliesTo " << uri (Lv2Uris::plugin) << " ;\n"
            << "\trdfs:label " << quoted (preset.name) << " ;\n"
            << "\tlv2:port ";

        // Port values are joined by commas, and each preset's statement ends with a period.
        for (size_t i = 0; i < preset.portValues.size(); ++i)
            out << (i > 0 ? " , " : "") << "[\n"
                << "\t\tlv2:symbol \"" << preset.portValues[i].first << "\" ;\n"
                << "\t\tpset:value " << number (preset.portValues[i].second) << "\n"
                << "\t]";

        out << " .\n\n";
    }

    return out.str();
}
}
