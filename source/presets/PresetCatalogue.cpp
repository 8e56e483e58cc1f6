/*
 * Holds the fixed list of built-in presets, built once from the factory tables, with linear
 * lookups by load key and by menu id. It also reads and lists user preset files. A file is read
 * only after existence and size checks, then parsed through StateDocument and accepted only when
 * its root tag matches.
 */
#include "PresetCatalogue.h"

#include "FactoryPresets.h"
#include "StateDocument.h"

namespace PresetCatalogue
{
namespace
{
    // Far beyond any preset this plug-in writes; a bigger file is not one.
    constexpr juce::int64 maxPresetFileSize = 1024 * 1024;

    // The root tag of the plug-in's state tree, in any letter case.
    constexpr const char* documentTag = "solvanePhaser";
}

const std::vector<BuiltIn>& builtIns()
{
    // Built on first call by a function-local static, whose initialisation C++ makes thread-safe;
    // the vector never changes afterwards, so the pointers the lookups return stay valid.
    static const std::vector<BuiltIn> all = []
    {
        std::vector<juce::String> categories;
        std::vector<std::vector<juce::String>> names, documents;
        FactoryPresets::fillTables (categories, names, documents);

        std::vector<BuiltIn> list;
        list.push_back ({ "Default", {}, "Default", FactoryPresets::defaultMenuId,
                          juce::String (juce::CharPointer_UTF8 (FactoryPresets::defaultDocument)) });

        for (size_t g = 0; g < categories.size(); ++g)
            for (size_t p = 0; p < names[g].size(); ++p)
                list.push_back ({ names[g][p], categories[g], categories[g] + "/" + names[g][p],
                                  FactoryPresets::menuIdFor ((int) g, (int) p), documents[g][p] });

        return list;
    }();

    return all;
}

const BuiltIn* builtInForKey (const juce::String& loadKey)
{
    // The first match in list order wins, so a key shared by two entries finds the earlier one;
    // null when none matches.
    for (const auto& preset : builtIns())
        if (preset.loadKey == loadKey)
            return &preset;

    return nullptr;
}

const BuiltIn* builtInForMenuId (int menuId)
{
    for (const auto& preset : builtIns())
        if (preset.menuId == menuId)
            return &preset;

    return nullptr;
}

std::unique_ptr<juce::XmlElement> readPresetFile (const juce::File& file, juce::String& whyNot)
{
    if (! file.existsAsFile())
    {
        whyNot = "no preset file at " + file.getFullPathName();
        return nullptr;
    }

    // Checked before loading, so a huge file is never read into memory; a file of exactly one
    // mebibyte still passes.
    if (file.getSize() > maxPresetFileSize)
    {
        whyNot = file.getFileName() + " is too big to be a preset";
        return nullptr;
    }

    // Read as the options menu reads a preset (a byte-order mark decides the encoding).
    auto document = StateDocument::parse (file.loadFileAsString());

    if (document == nullptr || ! document->getTagName().equalsIgnoreCase (documentTag))
    {
        whyNot = file.getFileName() + " is not a solvanePhaser preset";
        return nullptr;
    }

    return document;
}

juce::Array<juce::File> presetFilesIn (const juce::File& folder)
{
    auto files = folder.findChildFiles (juce::File::findFiles, false, juce::String ("*.") + fileExtension,
                                        juce::File::FollowSymlinks::yes);

    std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b)
    {
        return a.getFullPathName().toUpperCase().compare (b.getFullPathName().toUpperCase()) < 0;
    });

    return files;
}
}
