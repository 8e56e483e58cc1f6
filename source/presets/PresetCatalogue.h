#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

// Every preset the plug-in can name: the nine built-in ones, each with a load
// key that stays the same from version to version, and the preset files a user
// keeps. Safe to use on any thread: nothing here touches the parameters, the
// editor or the message thread.
namespace PresetCatalogue
{
    struct BuiltIn
    {
        juce::String name;
        juce::String category;   // the group submenu it sits in; empty for "Default"
        juce::String loadKey;    // "Default", or "<group>/<name>"
        int menuId;
        juce::String document;
    };

    // "Default" first, then the groups' presets in menu order.
    const std::vector<BuiltIn>& builtIns();

    const BuiltIn* builtInForKey (const juce::String& loadKey);
    const BuiltIn* builtInForMenuId (int menuId);

    inline constexpr const char* fileExtension = "xml";

    // The document of a preset file, or null with the reason in whyNot when the
    // file is missing, unreadable, no XML, or a document of another plug-in
    // (an empty file reads as no XML).
    std::unique_ptr<juce::XmlElement> readPresetFile (const juce::File& file, juce::String& whyNot);

    // The "*.xml" files directly inside a folder, in the order the "User
    // presets" menu lists them.
    juce::Array<juce::File> presetFilesIn (const juce::File& folder);
}
