#pragma once

#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

// Running the real hosts and tools the host tests drive: found on PATH, with
// extra environment, bounded in time, and always stopped again.
namespace host_test
{
using Environment = std::vector<std::pair<std::string, std::string>>;

// The full path of a program on PATH, or empty.
std::string findProgram (const std::string& name);

// Empty when the program is there, otherwise the message a test fails with.
std::string missingProgramMessage (const std::string& program, const std::string& debianPackage);

struct RunResult
{
    int exitCode = -1;         // a death by signal N reads as 128 + N, as in a shell
    int killedBySignal = 0;    // the signal that ended the program, 0 when it exited or timed out
    bool timedOut = false;
    std::string output;   // stdout and stderr together
};

// Runs a program to its end, killing it (and whatever it started) after the
// time limit.
RunResult runProgram (const std::vector<std::string>& command, const Environment& environment, int timeLimitSeconds);

// A program that runs while the test talks to it: jackd, jalv, the standalone.
// Its output goes to a file; it is stopped (TERM, then KILL) on destruction.
class BackgroundProgram
{
public:
    BackgroundProgram (const std::vector<std::string>& command, const Environment& environment);
    ~BackgroundProgram();

    bool isRunning();
    std::string output() const;
    void stop();

    BackgroundProgram (const BackgroundProgram&) = delete;
    BackgroundProgram& operator= (const BackgroundProgram&) = delete;

private:
    pid_t pid = -1;
    int inputWriteEnd = -1;
    std::string outputPath;
};
}
