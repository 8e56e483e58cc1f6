#pragma once

#include "StressInstance.h"
#include "StressOptions.h"
#include "StressReport.h"
#include "host/ClapModule.h"
#include "host/ClapPresetIndexer.h"

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace solvane::stress
{
// The main thread of a busy host: while every instance's audio thread runs,
// it serves the instances' event loops and, at random, saves state and checks
// it in a fresh instance, loads it into another one, converts values to text
// and back (and typed text to values), opens, resizes and closes editors,
// deactivates and reactivates with other settings, crawls the presets as a
// preset browser does and loads them, writes user preset files (and stray
// ones), and creates and destroys instances.
class StressRun
{
public:
    StressRun (const host::ClapModule& module, const StressOptions& options, StressReport& report);
    ~StressRun();

    void run();

    StressRun (const StressRun&) = delete;
    StressRun& operator= (const StressRun&) = delete;

private:
    double chance()                                     { return std::uniform_real_distribution<double> (0.0, 1.0) (rng); }
    size_t pick (size_t count)                          { return std::uniform_int_distribution<size_t> (0, count - 1) (rng); }

    void addInstance();
    void removeInstance();
    void turnLoops();

    void saveAndCompare (StressInstance& instance);
    void loadOtherSize (StressInstance& instance);
    void convertValues (StressInstance& instance);
    void typeText (StressInstance& instance);
    void openOrCloseEditor (StressInstance& instance);
    void resizeEditor (StressInstance& instance);
    void reactivate (StressInstance& instance);
    void crawlPresets();
    void writeUserPreset (StressInstance& instance);
    void applyPreset (StressInstance& instance);

    const host::ClapModule& module;
    std::string pluginId;
    const StressOptions& options;
    StressReport& report;
    StressReport::ThreadSlot slot;
    std::mt19937_64 rng;
    std::vector<std::unique_ptr<StressInstance>> instances;
    int nextSerial = 1;

    // What the last crawl found, and the user preset folder it named.
    std::vector<host::ClapPresetIndexer::Preset> presets;
    std::string userPresetFolder;
};
}
