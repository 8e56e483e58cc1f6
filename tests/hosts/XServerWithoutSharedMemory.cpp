/*
 * Starts Xvfb with the MIT-SHM extension turned off and TCP listening off, then polls what it has
 * printed until a display number appears, the server exits or twenty seconds pass. It ends holding
 * either a ":N" name or the reason in error.
 */
#include "XServerWithoutSharedMemory.h"

#include <chrono>
#include <regex>
#include <thread>

namespace host_test
{
XServerWithoutSharedMemory::XServerWithoutSharedMemory()
{
    error = missingProgramMessage ("Xvfb", "xvfb");

    // Without Xvfb installed no server is started, and the name stays empty.
    if (! error.empty())
        return;

    // The server writes its display number on the given descriptor once it takes connections.
    server = std::make_unique<BackgroundProgram> (std::vector<std::string> { "Xvfb", "-displayfd", "1", "-screen", "0",
                                                                             "1280x800x24", "-nolisten", "tcp",
                                                                             "-extension", "MIT-SHM" },
                                                  Environment {});
    // Matches a line of digits alone, at the very start of the output or after a newline, because
    // -displayfd 1 writes the number to standard output. For output "99\n", group 2 is "99" and
    // the name becomes ":99".
    const std::regex numberLine ("(^|\n)([0-9]+)\n");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (20);

    while (std::chrono::steady_clock::now() < deadline && server->isRunning())
    {
        std::smatch found;
        const auto output = server->output();

        if (std::regex_search (output, found, numberLine))
        {
            name = ":" + found[2].str();
            return;
        }

        std::this_thread::sleep_for (std::chrono::milliseconds (50));
    }

    // Reached on timeout or when the server has exited; name stays empty.
    error = "Xvfb gave no display number. It said:\n" + server->output();
}
}
