/*
 * Starts one Xvfb per process through a function-local static, reads the display number Xvfb
 * writes to a pipe, and points DISPLAY at it. On failure it stores a message in error, and pid is
 * left non-positive, so isRunning reports false. The destructor stops and reaps the server.
 */
#include "PrivateXServer.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace gui_clap_test
{
PrivateXServer& PrivateXServer::get()
{
    // The server is built on the first call, and the language makes that initialisation
    // thread-safe.
    static PrivateXServer server;
    return server;
}

PrivateXServer::PrivateXServer()
{
    int pipeFds[2];

    if (::pipe (pipeFds) != 0)
    {
        error = "cannot make a pipe for Xvfb";
        return;
    }

    // Everything the child needs is made before fork: it only execs.
    const auto fdText = std::to_string (pipeFds[1]);
    // This is opened before fork so the child only redirects and execs; if the open fails, the
    // child's output is left as it was.
    const int devNull = ::open ("/dev/null", O_WRONLY);

    pid = ::fork();

    if (pid == 0)
    {
        // A test process that crashes takes its server with it.
        ::prctl (PR_SET_PDEATHSIG, SIGTERM);
        ::close (pipeFds[0]);

        if (devNull >= 0)
        {
            ::dup2 (devNull, STDOUT_FILENO);
            ::dup2 (devNull, STDERR_FILENO);
        }

        ::execlp ("Xvfb", "Xvfb", "-displayfd", fdText.c_str(), "-screen", "0", "1600x1000x24",
                  "-nolisten", "tcp", static_cast<char*> (nullptr));
        ::_exit (127);
    }

    ::close (pipeFds[1]);

    if (devNull >= 0)
        ::close (devNull);

    if (pid < 0)
    {
        ::close (pipeFds[0]);
        error = "cannot start Xvfb";
        return;
    }

    // Xvfb writes the display number it chose once it accepts clients.
    std::string number;
    pollfd ready { pipeFds[0], POLLIN, 0 };

    // Reading stops at a newline or after 10000 ms without data, and a number may arrive over
    // several reads.
    while (number.find ('\n') == std::string::npos && ::poll (&ready, 1, 10000) > 0)
    {
        char buffer[16];
        const auto n = ::read (pipeFds[0], buffer, sizeof (buffer));

        // End of file or a read error means Xvfb exited or closed the pipe.
        if (n <= 0)
            break;

        number.append (buffer, (size_t) n);
    }

    ::close (pipeFds[0]);

    if (number.empty() || number.find ('\n') == std::string::npos)
    {
        error = "Xvfb did not start (is the xvfb package installed?)";
        ::kill (pid, SIGTERM);
        ::waitpid (pid, nullptr, 0);
        pid = -1;
        return;
    }

    ::setenv ("DISPLAY", (":" + number.substr (0, number.find ('\n'))).c_str(), 1);
}

PrivateXServer::~PrivateXServer()
{
    if (pid <= 0)
        return;

    ::kill (pid, SIGTERM);

    // The wait is retried when a signal interrupts it, so the child is reaped.
    while (::waitpid (pid, nullptr, 0) < 0 && errno == EINTR)
    {
    }
}
}
