#pragma once

#include <string>
#include <sys/types.h>

namespace gui_clap_test
{
// A window manager (openbox) on the test process's X server for the life of
// the object, as every desktop has one: it frames the host's window, gives
// the keyboard focus to the window clicked into, and takes it away again. It
// is up once the object is made (or failure() says why not) and is stopped
// when the object goes, so the tests after it run without one.
class WindowManager
{
public:
    WindowManager();
    ~WindowManager();

    bool isRunning() const noexcept                 { return pid > 0; }
    const std::string& failure() const noexcept     { return error; }

    WindowManager (const WindowManager&) = delete;
    WindowManager& operator= (const WindowManager&) = delete;

private:
    pid_t pid = -1;
    std::string error;
};
}
