#include "UserPresetFiles.h"

namespace UserPresetFiles
{
juce::File fileForListedName (const juce::File& folder, const juce::String& name)
{
    if (name.containsAnyOf ("/\\"))
        return {};

    // Joined by hand rather than with getChildFile(), which would read a name
    // starting with "~" as a home folder and "." or ".." as steps.
    const juce::File file (folder.getFullPathName() + juce::File::getSeparatorString() + name + ".xml");

    if (file.getParentDirectory() != folder || file.getFileName() != name + ".xml")
        return {};

    return file;
}

juce::String readListedPreset (const juce::File& folder, const juce::String& name)
{
    const auto file = fileForListedName (folder, name);

    if (file == juce::File())
        return {};

    return file.loadFileAsString();
}
}
