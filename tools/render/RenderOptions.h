#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace solvane::render
{
struct RenderOptions
{
    std::string pluginPath;                                 // empty: the built plug-in next to this program
    std::string inputPath;                                  // empty: the built-in demo signal
    std::string outputPath;
    std::string dryOutputPath;
    std::string statePath;
    std::string saveStatePath;                              // empty: the state is not written out
    std::string presetName;                                 // a built-in preset, by its menu name
    std::string spectrogramPath;                            // empty: no picture
    int spectrogramWidth = 1200;
    int spectrogramHeight = 0;                              // 0: 560, or 1100 with the dry signal too
    float spectrogramFloorDb = -100.0f;
    std::vector<std::pair<std::string, std::string>> settings;   // parameter id, value text, in order
    std::optional<double> sampleRate;
    int blockSize = 512;
    double tempo = 120.0;
    bool listParams = false;
    bool help = false;
};

// Reads the command line; on a mistake returns nothing and sets error.
std::optional<RenderOptions> parseRenderOptions (const std::vector<std::string>& args, std::string& error);

const char* renderUsage();
}
