/*
 * Turns the stress host's command line into StressOptions, reading every numeric value with strtod
 * and refusing text or numbers outside each option's range; optionsUsage returns the usage text.
 */
#include "StressOptions.h"

#include <cstdlib>
#include <cstring>

namespace solvane::stress
{
namespace
{
    bool readNumber (const char* text, double low, double high, double& value)
    {
        char* end = nullptr;
        const auto number = std::strtod (text, &end);

        // Refuses text with no digits, trailing characters ("12abc" stops at 'a') and numbers
        // outside low to high; the range test is negated so that NaN, which fails every
        // comparison, is refused too.
        if (end == text || *end != '\0' || ! (number >= low && number <= high))
            return false;

        value = number;
        return true;
    }
}

const char* optionsUsage()
{
    return "usage: solvane-stress-host [--plugin FILE] [--seconds S] [--seed N] [--instances N]\n"
           "                           [--no-editors] [--speed X] [--slowdown X] [--verbose] [--help]\n"
           "Runs instances of the plug-in as a busy host does, each with an audio thread,\n"
           "while the main thread saves and loads state, converts values, opens editors,\n"
           "activates, creates and destroys instances. Exits 0 when every check held.\n";
}

bool parseOptions (int argc, char** argv, StressOptions& options, std::string& error)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string name = argv[i];
        // The argument after this one, taken as its value; null when this one is last.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        double number = 0.0;

        if (name == "--no-editors")       { options.editors = false; continue; }
        if (name == "--verbose")          { options.verbose = true; continue; }
        // Returns at once, so arguments after --help are never checked.
        if (name == "--help" || name == "-h") { options.help = true; return true; }

        if (value == nullptr)
        {
            error = "unknown option or missing value: " + name;
            return false;
        }

        // The value is used up even when the option proves unknown, so an unknown option followed
        // by an argument is reported as a bad option with that argument.
        ++i;

        // --seed and --instances go through the double reader and the casts truncate, so
        // --instances 4.9 gives 4.
        if (name == "--plugin")
            options.pluginPath = value;
        else if (name == "--seconds" && readNumber (value, 0.1, 86400.0, number))
            options.seconds = number;
        else if (name == "--seed" && readNumber (value, 0.0, 1.0e15, number))
            options.seed = (uint64_t) number;
        else if (name == "--instances" && readNumber (value, 1.0, 64.0, number))
            options.instances = (int) number;
        else if (name == "--speed" && readNumber (value, 0.1, 1000.0, number))
            options.speed = number;
        else if (name == "--slowdown" && readNumber (value, 1.0, 1000.0, number))
            options.slowdown = number;
        else
        {
            error = "bad option: " + name + " " + value;
            return false;
        }
    }

    return true;
}
}
