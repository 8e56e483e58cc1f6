#include "Lv2Presets.h"

#include "FactoryPresets.h"
#include "StateDocument.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace
{
    // The framework's LV2 wrapper keeps the whole state under this key and
    // hands it to setStateInformation when a preset or a project is loaded.
    juce::String stateKeyFor (const juce::String& pluginUri)
    {
        return pluginUri + ":StateString";
    }

    juce::String slugOf (const juce::String& name)
    {
        juce::String slug;
        bool lastWasSeparator = true;

        for (auto c : name.toLowerCase())
        {
            if (juce::CharacterFunctions::isLetterOrDigit (c) && c < 128)
            {
                slug += c;
                lastWasSeparator = false;
            }
            else if (! lastWasSeparator)
            {
                slug += '_';
                lastWasSeparator = true;
            }
        }

        return slug.trimCharactersAtEnd ("_");
    }

    juce::String turtleString (const juce::String& text)
    {
        return "\"" + text.replace ("\\", "\\\\").replace ("\"", "\\\"") + "\"";
    }

    juce::String prefixes()
    {
        return "@prefix atom:  <http://lv2plug.in/ns/ext/atom#> .\n"
               "@prefix lv2:   <http://lv2plug.in/ns/lv2core#> .\n"
               "@prefix pset:  <http://lv2plug.in/ns/ext/presets#> .\n"
               "@prefix rdf:   <http://www.w3.org/1999/02/22-rdf-syntax-ns#> .\n"
               "@prefix rdfs:  <http://www.w3.org/2000/01/rdf-schema#> .\n"
               "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n"
               "\n";
    }
}

namespace Lv2Presets
{
juce::MemoryBlock stateBlobFor (const juce::String& presetDocument)
{
    juce::MemoryBlock blob;
    auto document = StateDocument::parse (presetDocument);

    if (document == nullptr)
        return blob;

    // Below the smallest size the state load accepts, so it keeps the size the
    // editor has.
    document->setAttribute ("gui_size", -1.0);
    juce::AudioProcessor::copyXmlToBinary (*document, blob);
    return blob;
}

std::vector<Preset> builtIn (const juce::String& pluginUri)
{
    std::vector<std::pair<juce::String, juce::String>> namesAndDocuments {
        { "Default", juce::String (juce::CharPointer_UTF8 (FactoryPresets::defaultDocument)) }
    };

    std::vector<juce::String> categories;
    std::vector<std::vector<juce::String>> names, documents;
    FactoryPresets::fillTables (categories, names, documents);

    for (size_t g = 0; g < names.size() && g < documents.size(); ++g)
        for (size_t p = 0; p < names[g].size() && p < documents[g].size(); ++p)
            namesAndDocuments.emplace_back (names[g][p], documents[g][p]);

    std::vector<Preset> presets;

    for (const auto& [name, document] : namesAndDocuments)
        presets.push_back ({ name,
                             pluginUri + ":preset_" + slugOf (name),
                             stateBlobFor (document).toBase64Encoding() });

    return presets;
}

juce::String presetsTtl (const juce::String& pluginUri, const std::vector<Preset>& presets)
{
    juce::String ttl = prefixes();

    ttl << "<" << stateKeyFor (pluginUri) << ">\n"
        << "\ta rdf:Property ;\n"
        << "\trdfs:label \"state\" ;\n"
        << "\trdfs:comment \"The plug-in's whole state, as the framework's base64 of the host state blob.\" ;\n"
        << "\trdfs:range atom:String .\n\n";

    for (const auto& preset : presets)
        ttl << "<" << preset.uri << ">\n"
            << "\ta pset:Preset ;\n"
            << "\tlv2:appliesTo <" << pluginUri << "> ;\n"
            << "\trdfs:label " << turtleString (preset.name) << " ;\n"
            << "\tstate:state [\n"
            << "\t\t<" << stateKeyFor (pluginUri) << "> " << turtleString (preset.stateString) << "\n"
            << "\t] .\n\n";

    return ttl;
}

juce::String manifestEntries (const juce::String& pluginUri, const std::vector<Preset>& presets)
{
    juce::String ttl;

    for (const auto& preset : presets)
        ttl << "<" << preset.uri << ">\n"
            << "\ta pset:Preset ;\n"
            << "\tlv2:appliesTo <" << pluginUri << "> ;\n"
            << "\trdfs:seeAlso <presets.ttl> .\n\n";

    return ttl;
}
}
