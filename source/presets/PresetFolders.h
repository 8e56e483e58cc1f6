#pragma once

#include <juce_core/juce_core.h>

// The plug-in's folders below the user's application data folder: on Linux
// ~/.config/orbelline/solvanePhaser, on Windows
// %APPDATA%\orbelline\solvanePhaser, on macOS
// ~/Library/Application Support/orbelline/solvanePhaser.
juce::File getDataFolder();

// "User presets" inside the data folder, created (with its parents) whenever it
// is asked for; a folder that cannot be created is left to fail later reads.
juce::File getUserPresetsFolder();
