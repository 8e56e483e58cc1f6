/*
 * Starts host programs as child processes with fork and execvp, each in its own process group,
 * with stdout and stderr written to a temporary file. runProgram polls waitpid every 20 ms until
 * the child ends or the time limit passes, then reads the file and deletes it. BackgroundProgram
 * keeps the child's pid, its output file and the write end of its stdin pipe until stop or
 * destruction. Stopping signals the whole group, TERM first and then KILL.
 */
#include "HostPrograms.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace host_test
{
namespace
{
    // Everything is prepared before fork: the child only redirects and execs.
    struct PreparedCommand
    {
        // argv points into these strings' buffers, so they must outlive every use of argv.
        std::vector<std::string> strings;
        std::vector<char*> argv;
        std::vector<std::string> environmentStrings;

        PreparedCommand (const std::vector<std::string>& command, const Environment& environment)
            : strings (command)
        {
            for (auto& s : strings)
                argv.push_back (s.data());

            // execvp needs argv to end with a null pointer.
            argv.push_back (nullptr);

            // Each entry becomes "NAME=value" and is added to the inherited environment,
            // overriding only the names it repeats.
            for (const auto& [name, value] : environment)
                environmentStrings.push_back (name + "=" + value);
        }
    };

    pid_t spawn (PreparedCommand& prepared, int outputFd, int inputFd = -1)
    {
        const pid_t pid = ::fork();

        // The parent gets the child's pid, or -1 when fork failed; only the child goes on past
        // this line.
        if (pid != 0)
            return pid;

        // Its own process group, so a stop reaches whatever it starts; and it
        // goes when the test process dies.
        ::setpgid (0, 0);
        ::prctl (PR_SET_PDEATHSIG, SIGTERM);

        // putenv keeps the pointer it is given instead of a copy, so these strings must stay alive
        // until exec.
        for (auto& entry : prepared.environmentStrings)
            ::putenv (entry.data());

        ::dup2 (inputFd >= 0 ? inputFd : ::open ("/dev/null", O_RDONLY), STDIN_FILENO);
        ::dup2 (outputFd, STDOUT_FILENO);
        ::dup2 (outputFd, STDERR_FILENO);
        ::execvp (prepared.argv[0], prepared.argv.data());
        ::_exit (127);
    }

    void stopGroup (pid_t pid)
    {
        if (pid <= 0)
            return;

        ::kill (-pid, SIGTERM);

        // Up to 50 checks, 100 ms apart, give the group about 5 s to end after TERM.
        for (int i = 0; i < 50; ++i)
        {
            // Reaping the leader does not end the rest of its group, which is why the group is
            // still sent KILL.
            if (::waitpid (pid, nullptr, WNOHANG) == pid)
            {
                ::kill (-pid, SIGKILL);   // anything it left behind
                return;
            }

            std::this_thread::sleep_for (std::chrono::milliseconds (100));
        }

        ::kill (-pid, SIGKILL);
        ::waitpid (pid, nullptr, 0);
    }

    std::string readWholeFile (const std::string& path)
    {
        std::ifstream in (path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string newOutputPath()
    {
        char pattern[] = "/tmp/solvane-host-output-XXXXXX";
        // mkstemp fills in the Xs in place and creates the file. It is closed here because callers
        // reopen it by path.
        const int fd = ::mkstemp (pattern);

        if (fd >= 0)
            ::close (fd);

        return pattern;
    }
}

std::string findProgram (const std::string& name)
{
    const char* path = std::getenv ("PATH");
    // With PATH unset, only /usr/bin and /bin are searched.
    std::stringstream folders (path != nullptr ? path : "/usr/bin:/bin");
    std::string folder;

    while (std::getline (folders, folder, ':'))
    {
        const auto candidate = folder + "/" + name;

        if (::access (candidate.c_str(), X_OK) == 0)
            return candidate;
    }

    return {};
}

std::string missingProgramMessage (const std::string& program, const std::string& debianPackage)
{
    // An absolute path counts as installed when it is executable, even if it is not on PATH.
    if (! findProgram (program).empty() || (program.front() == '/' && ::access (program.c_str(), X_OK) == 0))
        return {};

    return program + " is not installed: install the Debian package " + debianPackage
         + " (scripts/setup-deps.sh does)";
}

RunResult runProgram (const std::vector<std::string>& command, const Environment& environment, int timeLimitSeconds)
{
    RunResult result;
    const auto outputPath = newOutputPath();
    const int outputFd = ::open (outputPath.c_str(), O_WRONLY | O_TRUNC);
    PreparedCommand prepared (command, environment);

    const pid_t pid = spawn (prepared, outputFd);
    ::close (outputFd);

    // When fork fails, exitCode stays -1 and only the message is set.
    if (pid < 0)
    {
        result.output = "cannot start " + command.front();
        return result;
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (timeLimitSeconds);
    int status = 0;

    for (;;)
    {
        if (::waitpid (pid, &status, WNOHANG) == pid)
        {
            // A child killed by SIGSEGV (11) gives exitCode 139 and killedBySignal 11, while "exit
            // 139" gives 139 and 0. After the leader ends, its group is killed so nothing it
            // started stays running.
            result.exitCode = WIFEXITED (status) ? WEXITSTATUS (status) : 128 + WTERMSIG (status);
            result.killedBySignal = WIFSIGNALED (status) ? WTERMSIG (status) : 0;
            ::kill (-pid, SIGKILL);
            break;
        }

        // On timeout, exitCode stays -1 and killedBySignal stays 0.
        if (std::chrono::steady_clock::now() > deadline)
        {
            result.timedOut = true;
            stopGroup (pid);
            break;
        }

        std::this_thread::sleep_for (std::chrono::milliseconds (20));
    }

    result.output = readWholeFile (outputPath);
    ::unlink (outputPath.c_str());
    return result;
}

BackgroundProgram::BackgroundProgram (const std::vector<std::string>& command, const Environment& environment)
    : outputPath (newOutputPath())
{
    const int outputFd = ::open (outputPath.c_str(), O_WRONLY | O_TRUNC);
    PreparedCommand prepared (command, environment);

    // Some programs (jalv) read commands from stdin and end at its end: it
    // stays open as long as the program should run.
    int inputPipe[2] = { -1, -1 };

    // When pipe2 fails, inputPipe[0] stays -1 and spawn gives the child /dev/null instead. The
    // pipe ends are not inherited across exec, but dup2 gives the child a stdin copy that is.
    if (::pipe2 (inputPipe, O_CLOEXEC) == 0)
        inputWriteEnd = inputPipe[1];

    pid = spawn (prepared, outputFd, inputPipe[0]);
    ::close (outputFd);

    // The child holds the read end as stdin, so the parent keeps only the write end.
    if (inputPipe[0] >= 0)
        ::close (inputPipe[0]);
}

BackgroundProgram::~BackgroundProgram()
{
    stop();
    ::unlink (outputPath.c_str());
}

bool BackgroundProgram::isRunning()
{
    // Once the child is reaped, pid becomes -1, so later calls and stop() cannot signal a reused
    // pid.
    if (pid > 0 && ::waitpid (pid, nullptr, WNOHANG) == pid)
    {
        ::kill (-pid, SIGKILL);
        pid = -1;
    }

    return pid > 0;
}

std::string BackgroundProgram::output() const
{
    // Can be read while the program runs, giving whatever it has written so far.
    return readWholeFile (outputPath);
}

void BackgroundProgram::stop()
{
    stopGroup (pid);
    pid = -1;

    // Closing the write end gives the child end-of-file on stdin. Setting it to -1 makes a second
    // stop() harmless.
    if (inputWriteEnd >= 0)
        ::close (inputWriteEnd);

    inputWriteEnd = -1;
}
}
