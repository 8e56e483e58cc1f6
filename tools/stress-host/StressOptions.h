#pragma once

#include <cstdint>
#include <string>

namespace solvane::stress
{
struct StressOptions
{
    std::string pluginPath;
    double seconds = 20.0;
    uint64_t seed = 1;

    // Instances running at once; the run creates and destroys them so that
    // between half of this and this many are alive.
    int instances = 4;

    // Open editors (in windows on a private X server).
    bool editors = true;

    // The audio threads run this many times faster than real time.
    double speed = 4.0;

    // The time bounds of the calls are multiplied by this, for the slower
    // sanitizer builds.
    double slowdown = 1.0;

    bool verbose = false;

    // Asked for the usage (--help or -h): print it and run nothing.
    bool help = false;
};

// False, with the reason in error, for arguments it does not understand.
bool parseOptions (int argc, char** argv, StressOptions& options, std::string& error);

const char* optionsUsage();
}
