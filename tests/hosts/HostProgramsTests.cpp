// How runProgram reports the way a program ended. The Ardour export is run a
// second time only when the host died from a signal, so a program that exits
// by itself with the code a shell gives a crash must not read as one.

#include "HostPrograms.h"

#include <gtest/gtest.h>

#include <csignal>

namespace host_test
{
namespace
{
    struct Ending
    {
        const char* script;
        int exitCode;
        int killedBySignal;
    };

    void PrintTo (const Ending& ending, std::ostream* out)
    {
        *out << ending.script;
    }
}

class ProgramEnding : public ::testing::TestWithParam<Ending> {};

TEST_P (ProgramEnding, TellsAnExitFromADeathBySignal)
{
    const auto& ending = GetParam();
    const auto run = runProgram ({ "/bin/sh", "-c", ending.script }, {}, 30);

    EXPECT_FALSE (run.timedOut);
    EXPECT_EQ (run.exitCode, ending.exitCode);
    EXPECT_EQ (run.killedBySignal, ending.killedBySignal);
}

INSTANTIATE_TEST_SUITE_P (Scripts, ProgramEnding,
                          ::testing::Values (Ending { "exit 0", 0, 0 },
                                             Ending { "exit 139", 139, 0 },
                                             Ending { "kill -SEGV $$", 128 + SIGSEGV, SIGSEGV },
                                             Ending { "kill -ABRT $$", 128 + SIGABRT, SIGABRT }));
}
