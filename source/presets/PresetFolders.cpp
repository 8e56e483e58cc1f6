/*
 * Places the data folder in the user's application data location, under "Application Support" on
 * macOS; the presets folder is created whenever requested.
 */
#include "PresetFolders.h"

juce::File getDataFolder()
{
    auto base = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);

   #if JUCE_MAC
    base = base.getChildFile ("Application Support");
   #endif

    return base.getChildFile ("orbelline").getChildFile ("solvanePhaser");
}

juce::File getUserPresetsFolder()
{
    auto folder = getDataFolder().getChildFile ("User presets");
    folder.createDirectory();
    return folder;
}
