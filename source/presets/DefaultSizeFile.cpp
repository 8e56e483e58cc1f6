#include "DefaultSizeFile.h"

#include "PresetFolders.h"

namespace orbm::Legacy::DefaultSizeFile
{
juce::File location()
{
    return getDataFolder().getChildFile (".uidefault");
}

juce::String textFor (float factor)
{
    return juce::String ((double) factor);
}

bool write (float factor)
{
    const auto file = location();

    // The data folder only comes into being as the parent of the presets folder;
    // make sure it is there even if that never happened.
    file.getParentDirectory().createDirectory();

    return file.replaceWithText (textFor (factor), false, false, "\r\n");
}
}
