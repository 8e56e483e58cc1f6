// solvane-gui-host: opens the plug-in's editor in a window of our own CLAP
// host, as a DAW on Linux does, and runs it until the window is closed or for
// a given time; it can save a screenshot of the window at the end.

#include "ScriptedUse.h"
#include "host/ClapGuiHost.h"

#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

namespace
{
// Printed to stdout for --help and to stderr after a parse error.
const char* const usage =
    "usage: solvane-gui-host [options]\n"
    "  --plugin FILE       the CLAP plug-in to open (default: the one of this build)\n"
    "  --scale S           the scale the host asks for (1.5, or 150 as a percentage)\n"
    "  --time MS           run this long, then close (default: until the window is closed;\n"
    "                      1500 with --screenshot)\n"
    "  --screenshot FILE   save the window as a PNG file before closing\n"
    "  --reopen N          open and close the editor N times before the last opening\n"
    "  --quiet             do not print what the plug-in asks of the host\n"
    "  --use               first use the editor for a few seconds, as a user would\n"
    "                      (pointer, keys, a typed value, the menu), then leave it\n"
    "  --help, -h          print this and exit\n";

// An unset scale means the host never asks for one, and an unset time means the editor runs until
// its window is closed.
struct Options
{
    std::string plugin = SOLVANE_CLAP_PLUGIN_PATH;
    std::optional<double> scale;
    std::optional<int> timeMs;
    std::string screenshot;
    int reopen = 0;
    bool quiet = false;
    bool help = false;
    bool use = false;
};

// Reads argv once from left to right, so a repeated option overwrites the earlier value. It stops
// at the first bad option, returning false with error set. --help returns at once, so options
// after it are never checked.
bool parse (int argc, char** argv, Options& options, std::string& error)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        // For these options the next argument is taken as the value even if it starts with "--",
        // so "--plugin --quiet" sets the plug-in path to "--quiet".
        const auto needsValue = arg == "--plugin" || arg == "--scale" || arg == "--time" || arg == "--screenshot"
                             || arg == "--reopen";

        if (arg == "--quiet")
        {
            options.quiet = true;
            continue;
        }

        if (arg == "--use")
        {
            options.use = true;
            continue;
        }

        if (arg == "--help" || arg == "-h")
        {
            options.help = true;
            return true;
        }

        if (! needsValue)
        {
            error = "unknown option " + arg;
            return false;
        }

        if (i + 1 >= argc)
        {
            error = arg + " needs a value";
            return false;
        }

        const std::string value = argv[++i];
        char* end = nullptr;

        if (arg == "--plugin")
        {
            options.plugin = value;
        }
        else if (arg == "--screenshot")
        {
            options.screenshot = value;
        }
        else if (arg == "--scale")
        {
            // strtod must consume the whole text: for "1.5x", end points at 'x', so it is refused.
            // The negated test also refuses NaN, because NaN > 0 is false.
            options.scale = std::strtod (value.c_str(), &end);

            if (end == value.c_str() || *end != 0 || ! (*options.scale > 0.0))
            {
                error = "--scale needs a positive number, not " + value;
                return false;
            }
        }
        else
        {
            const auto number = std::strtol (value.c_str(), &end, 10);

            // The upper bound keeps the value within an int for the casts below. The same check
            // serves --time and --reopen.
            if (end == value.c_str() || *end != 0 || number < 0 || number > 100000000)
            {
                error = arg + " needs a whole number of at least 0, not " + value;
                return false;
            }

            if (arg == "--time")
                options.timeMs = (int) number;
            else
                options.reopen = (int) number;
        }
    }

    // This runs after the loop, so the 1500 ms default applies wherever --screenshot appears, and
    // only when no --time was given.
    if (! options.screenshot.empty() && ! options.timeMs.has_value())
        options.timeMs = 1500;

    return true;
}
}

int main (int argc, char** argv)
{
    Options options;
    std::string error;

    // Exit code 2 is for bad arguments, and 1 is for failures to load, open or save.
    if (! parse (argc, argv, options, error))
    {
        std::cerr << "solvane-gui-host: " << error << "\n" << usage;
        return 2;
    }

    if (options.help)
    {
        std::cout << usage;
        return 0;
    }

    auto module = solvane::host::ClapModule::load (options.plugin, error);

    if (module == nullptr)
    {
        std::cerr << "solvane-gui-host: " << error << "\n";
        return 1;
    }

    auto host = solvane::host::ClapGuiHost::create (*module, "com.orbellinemachines.solvanePhaser", error);

    if (host == nullptr)
    {
        std::cerr << "solvane-gui-host: " << error << "\n";
        return 1;
    }

    host->echo = ! options.quiet;

    // The loop makes reopen + 1 openings. Each one except the last runs for 200 ms and is closed
    // at the start of the next turn. The last uses run(0), which returns at once. For example,
    // with --reopen 2, openings 0 and 1 run for 200 ms each, and opening 2 stays open.
    for (int i = 0; i <= options.reopen; ++i)
    {
        if (i > 0)
            host->closeEditor();

        if (! host->openEditor (error, options.scale))
        {
            std::cerr << "solvane-gui-host: " << error << "\n";
            return 1;
        }

        host->run (i < options.reopen ? 200 : 0);
    }

    if (options.use)
        solvane::host::runScriptedUse (*host);

    // Without --time, the host waits for the window's close request, capped at 24 hours.
    if (options.timeMs.has_value())
        host->run (*options.timeMs);
    else
        host->runUntil ([&] { return host->window()->closeRequested(); }, 24 * 3600 * 1000);

    // The screenshot is taken while the editor is still embedded, before closeEditor.
    if (! options.screenshot.empty()
        && ! solvane::host::writePng (host->window()->screenshot(), options.screenshot, error))
    {
        std::cerr << "solvane-gui-host: " << error << "\n";
        return 1;
    }

    // The editor is closed before the host and its plug-in instance are destroyed.
    host->closeEditor();
    host.reset();

    // The count is read after the host is gone, so errors raised during teardown are included.
    // They are only reported, and the exit code stays 0.
    if (const auto errors = solvane::host::X11HostWindow::errorCount(); errors > 0)
        std::cerr << "solvane-gui-host: " << errors << " X errors, the last: " << solvane::host::X11HostWindow::lastError() << "\n";

    return 0;
}
