// What an open editor costs while nothing changes: our own X11 CLAP host
// (tools/gui-host) runs the plug-in's editor on an X server of this process's
// own; its processor time, host and plug-in together, is read from /proc over
// ten seconds after the editor has settled, as a share of one core. The
// second argument 1 first uses the editor for a few seconds (the host's
// --use: knobs, keys, a typed value, the menu, a tooltip) and then leaves
// it: an editor that was used must cost what a fresh one does.

#include "PrivateXServer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
    // utime + stime of a process, in clock ticks; -1 once it is gone.
    long long processorTicks (pid_t pid)
    {
        std::ifstream stat ("/proc/" + std::to_string (pid) + "/stat");
        std::string text;

        if (! std::getline (stat, text))
            return -1;

        // Fields after the command name, which is in parentheses and may hold spaces.
        std::istringstream fields (text.substr (text.rfind (')') + 2));
        std::string field;
        long long utime = 0, stime = 0;

        for (int i = 3; fields >> field; ++i)
        {
            if (i == 14) utime = std::stoll (field);
            if (i == 15) { stime = std::stoll (field); break; }
        }

        return utime + stime;
    }

    void BM_IdleEditorInGuiHost (benchmark::State& state)
    {
        auto& server = gui_clap_test::PrivateXServer::get();

        if (! server.isRunning())
        {
            state.SkipWithError (server.failure().c_str());
            return;
        }

        using namespace std::chrono;
        const auto used = state.range (1) != 0;
        constexpr auto useTime = seconds (8);
        const auto settle = seconds (3) + (used ? useTime : seconds (0));
        constexpr auto measured = seconds (10);
        const auto scale = std::to_string (state.range (0));
        const auto runFor = std::to_string (duration_cast<milliseconds> (settle + measured + seconds (2)).count());
        double share = 0.0;

        for (auto _ : state)
        {
            const auto pid = ::fork();

            if (pid == 0)
            {
                // A fresh home: no default size, the editor opens at its middle size.
                const auto home = "/tmp/solvane-idle-bench-" + std::to_string (::getpid());
                ::mkdir (home.c_str(), 0700);
                ::setenv ("HOME", home.c_str(), 1);
                if (used)
                    ::execl (SOLVANE_GUI_HOST_PATH, "solvane-gui-host", "--quiet", "--use", "--time", runFor.c_str(),
                             "--scale", scale.c_str(), (char*) nullptr);
                else
                    ::execl (SOLVANE_GUI_HOST_PATH, "solvane-gui-host", "--quiet", "--time", runFor.c_str(),
                             "--scale", scale.c_str(), (char*) nullptr);
                ::_exit (127);
            }

            std::this_thread::sleep_for (settle);
            const auto startTicks = processorTicks (pid);
            const auto start = steady_clock::now();
            std::this_thread::sleep_for (measured);
            const auto endTicks = processorTicks (pid);
            const auto seconds = duration<double> (steady_clock::now() - start).count();

            int status = 0;
            ::waitpid (pid, &status, 0);

            if (startTicks < 0 || endTicks < 0)
            {
                state.SkipWithError ("the GUI host ended early");
                return;
            }

            share = (double) (endTicks - startTicks) / (double) ::sysconf (_SC_CLK_TCK) / seconds;
            state.SetIterationTime (seconds);
        }

        state.counters["cpu_percent"] = 100.0 * share;
        state.SetLabel ("host scale " + scale + " %" + (used ? ", after use" : ""));
    }
    BENCHMARK (BM_IdleEditorInGuiHost)->Args ({ 100, 0 })->Args ({ 200, 0 })->Args ({ 100, 1 })
        ->Iterations (1)->UseManualTime()->Unit (benchmark::kSecond);
}
