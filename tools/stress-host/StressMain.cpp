// solvane-stress-host: many instances of the plug-in in one process, each
// with its own audio thread, while the main thread does what a busy host's
// does; see StressRun.
#include "AllocationCounter.h"
#include "LockCounter.h"
#include "StressRun.h"
#include "WindowManagerAtoms.h"
#include "PrivateXServer.h"
#include "host/X11HostWindow.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

namespace
{
    // The plug-in reads and writes its settings and presets under the home
    // folder; the run keeps them away from the user's own.
    bool useTemporaryHome (char* homeTemplate)
    {
        if (::mkdtemp (homeTemplate) == nullptr)
        {
            std::cerr << "cannot make a temporary home folder\n";
            return false;
        }

        ::setenv ("HOME", homeTemplate, 1);
        ::unsetenv ("XDG_CONFIG_HOME");
        return true;
    }

    // The editors open on an X server of this process's own.
    bool startPrivateXServer()
    {
        auto& server = gui_clap_test::PrivateXServer::get();

        if (! server.isRunning())
        {
            std::cerr << server.failure() << " (the xvfb package provides Xvfb; or run with --no-editors)\n";
            return false;
        }

        return true;
    }

    // Runs the instances, prints the summary and tells whether nothing failed.
    bool runAndReport (const solvane::host::ClapModule& module, const solvane::stress::StressOptions& options)
    {
        using namespace solvane;

        const auto started = std::chrono::steady_clock::now();
        stress::StressReport report (options.slowdown);

        {
            stress::StressRun run (module, options, report);
            run.run();
        }

        if (host::X11HostWindow::errorCount() > 0)
            report.fail ("%d X errors, the last: %s", host::X11HostWindow::errorCount(),
                         host::X11HostWindow::lastError().c_str());

        const auto minutes = std::chrono::duration<double> (std::chrono::steady_clock::now() - started).count() / 60.0;
        report.print (minutes, options.instances, options.seed, ScopedAllocationCounter::isAvailable(),
                      ScopedLockCounter::isAvailable());
        return report.failureCount() == 0;
    }
}

int main (int argc, char** argv)
{
    using namespace solvane;

    stress::StressOptions options;
    options.pluginPath = SOLVANE_CLAP_PLUGIN_PATH;
    std::string error;

    if (! stress::parseOptions (argc, argv, options, error))
    {
        std::cerr << error << '\n' << stress::optionsUsage();
        return 2;
    }

    if (options.help)
    {
        std::cout << stress::optionsUsage();
        return 0;
    }

    char homeTemplate[] = "/tmp/solvane-stress-XXXXXX";

    if (! useTemporaryHome (homeTemplate))
        return 2;

    if (options.editors && ! startPrivateXServer())
        return 2;

    std::unique_ptr<stress::WindowManagerAtoms> atoms;

    if (options.editors)
        atoms = std::make_unique<stress::WindowManagerAtoms>();

    auto module = host::ClapModule::load (options.pluginPath, error);

    if (module == nullptr)
    {
        std::cerr << error << '\n';
        return 2;
    }

    const auto passed = runAndReport (*module, options);

    module.reset();
    atoms.reset();
    std::error_code ignored;
    std::filesystem::remove_all (homeTemplate, ignored);
    std::fflush (stdout);
    return passed ? 0 : 1;
}
