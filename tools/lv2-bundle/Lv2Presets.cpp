/*
 * Builds the LV2 port presets from the built-in preset documents. Each document is loaded into a
 * new processor, and that processor's control ports are read back as symbol and value pairs. Each
 * preset gets a URI under the plug-in's URI, made from a slug of its name. "Default" comes first,
 * then the grouped presets in the order the factory tables list them.
 */
#include "Lv2Presets.h"

#include "FactoryPresets.h"
#include "Lv2Urids.h"
#include "SolvanePhaserAudioProcessor.h"

#include <memory>

namespace
{
    // The preset URIs earlier builds gave, so that hosts that remember a
    // preset find it again.
    std::string slugOf (const juce::String& name)
    {
        // Example: "Deep  Space!" is lowercased, "deep" is copied, the first space adds '_', the
        // second space adds nothing, "space" is copied, '!' adds '_', and the trim leaves
        // "deep_space".
        juce::String slug;
        // Starting as if a separator had just been written means leading spaces or punctuation add
        // no underscore.
        bool lastWasSeparator = true;

        for (auto c : name.toLowerCase())
        {
            // The c < 128 test keeps only ASCII letters and digits, so any other character,
            // accented letters included, counts as a separator.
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

        return slug.trimCharactersAtEnd ("_").toStdString();
    }

    std::vector<std::pair<std::string, float>> portValuesOf (const juce::String& document)
    {
        // A new processor for each document means every preset is read from a fresh processor's
        // state, not from one that a previous preset changed.
        auto processor = std::make_unique<SolvanePhaserAudioProcessor>();
        processor->loadPresetXml (document);

        std::vector<std::pair<std::string, float>> values;

        for (const auto& port : solvane::lv2::controlPortsOf (*processor))
            values.emplace_back (port.symbol, port.currentPortValue());

        return values;
    }
}

namespace Lv2Presets
{
std::vector<solvane::lv2::Lv2PortPreset> builtIn()
{
    std::vector<std::pair<juce::String, juce::String>> namesAndDocuments {
        { "Default", juce::String (juce::CharPointer_UTF8 (FactoryPresets::defaultDocument)) }
    };

    std::vector<juce::String> categories;
    std::vector<std::vector<juce::String>> names, documents;
    FactoryPresets::fillTables (categories, names, documents);

    // Bounding by both tables means tables of unequal length are read only as far as the shorter
    // one, and the extra entries are dropped.
    for (size_t g = 0; g < names.size() && g < documents.size(); ++g)
        for (size_t p = 0; p < names[g].size() && p < documents[g].size(); ++p)
            namesAndDocuments.emplace_back (names[g][p], documents[g][p]);

    std::vector<solvane::lv2::Lv2PortPreset> presets;

    for (const auto& [name, document] : namesAndDocuments)
        presets.push_back ({ name.toStdString(),
                             std::string (solvane::lv2::Lv2Uris::plugin) + ":preset_" + slugOf (name),
                             portValuesOf (document) });

    return presets;
}
}
