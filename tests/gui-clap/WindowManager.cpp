/*
 * Starts a window manager as a child process on the X server that DISPLAY names, and blocks until
 * it has claimed the screen. The constructor forks and execs it with its output discarded, then
 * polls the root window's supporting-WM-check property every 20 ms for up to 10 seconds. On
 * failure it kills the child and leaves pid at -1 with a reason in error. The destructor
 * terminates the child and waits until its check window is gone. Each check uses a display
 * connection of its own, opened and closed in the same method.
 */
#include "WindowManager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace gui_clap_test
{
namespace
{
    // XQueryTree lists only direct children of the root; the returned array is freed whenever one
    // came back, even with a count of zero.
    bool isChildOfRoot (Display* display, Window window)
    {
        Window root = None, parent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        bool found = false;

        if (XQueryTree (display, DefaultRootWindow (display), &root, &parent, &children, &count) != 0)
            for (unsigned int i = 0; i < count && ! found; ++i)
                found = children[i] == window;

        if (children != nullptr)
            XFree (children);

        return found;
    }

    // A window manager that has taken the screen names its check window on
    // the root; the name outlives the manager, the window does not.
    bool windowManagerIsUp (Display* display)
    {
        const auto atom = XInternAtom (display, "_NET_SUPPORTING_WM_CHECK", False);
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;

        // Exactly one 32-bit window item is asked for; type, count and format must all match
        // before the value is used.
        const auto status = XGetWindowProperty (display, DefaultRootWindow (display), atom, 0, 1, False, XA_WINDOW,
                                                &type, &format, &count, &after, &data);
        auto found = status == Success && type == XA_WINDOW && count == 1 && format == 32;

        // Xlib returns format-32 property data as an array of longs, so the window id is read as
        // an unsigned long.
        if (found)
            found = isChildOfRoot (display, (Window) *reinterpret_cast<unsigned long*> (data));

        if (data != nullptr)
            XFree (data);

        return found;
    }
}

WindowManager::WindowManager()
{
    auto* display = XOpenDisplay (nullptr);

    if (display == nullptr)
    {
        error = "no X server to manage";
        return;
    }

    // /dev/null is opened before the fork so the child can put it over stdout and stderr; the
    // parent then closes its own copy.
    const int devNull = ::open ("/dev/null", O_WRONLY);
    pid = ::fork();

    // In the child, PR_SET_PDEATHSIG sends SIGTERM when the parent dies. _exit runs only if exec
    // fails, and it skips the parent's exit handlers.
    if (pid == 0)
    {
        ::prctl (PR_SET_PDEATHSIG, SIGTERM);

        if (devNull >= 0)
        {
            ::dup2 (devNull, STDOUT_FILENO);
            ::dup2 (devNull, STDERR_FILENO);
        }

        ::execlp ("openbox", "openbox", "--sm-disable", static_cast<char*> (nullptr));
        ::_exit (127);
    }

    if (devNull >= 0)
        ::close (devNull);

    if (pid < 0)
    {
        error = "cannot start openbox";
        XCloseDisplay (display);
        return;
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (10);

    while (! windowManagerIsUp (display))
    {
        int status = 0;

        // The wait ends early if the child has already exited; that waitpid also reaps it.
        if (::waitpid (pid, &status, WNOHANG) == pid || std::chrono::steady_clock::now() > deadline)
        {
            error = "openbox did not start (is the openbox package installed?)";
            break;
        }

        std::this_thread::sleep_for (std::chrono::milliseconds (20));
    }

    XCloseDisplay (display);

    // On failure the child is stopped and reaped, and pid goes back to -1, so isRunning is false
    // and the destructor does nothing.
    if (! error.empty())
    {
        ::kill (pid, SIGTERM);
        ::waitpid (pid, nullptr, 0);
        pid = -1;
    }
}

WindowManager::~WindowManager()
{
    if (pid <= 0)
        return;

    ::kill (pid, SIGTERM);

    // waitpid is retried only when a signal interrupts it.
    while (::waitpid (pid, nullptr, 0) < 0 && errno == EINTR)
    {
    }

    // The check window goes with the manager's connection.
    if (auto* display = XOpenDisplay (nullptr))
    {
        // This waits up to about one second for the check window to vanish, so the test that
        // follows does not see a manager that has already gone.
        for (int i = 0; i < 100 && windowManagerIsUp (display); ++i)
            std::this_thread::sleep_for (std::chrono::milliseconds (10));

        XCloseDisplay (display);
    }
}
}
