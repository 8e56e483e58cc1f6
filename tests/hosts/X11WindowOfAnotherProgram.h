#pragma once

#include "host/HostPicture.h"

#include <memory>
#include <string>

struct _XDisplay;

namespace host_test
{
// A window that another program (a host such as jalv) shows on the test's X
// server, found by its size anywhere in the window tree: the test reads its
// pixels and moves the server's pointer and keyboard with XTest in its
// coordinates, as a user would.
class X11WindowOfAnotherProgram
{
public:
    // Null, with the reason in error, when no shown window of that size
    // appears within the time limit.
    static std::unique_ptr<X11WindowOfAnotherProgram> waitFor (int width, int height, double seconds, std::string& error);
    ~X11WindowOfAnotherProgram();

    // The window's pixels, with the windows embedded in it.
    solvane::host::HostPicture screenshot() const;

    void click (int x, int y);
    // Out of the window, onto the bare screen, where it makes no bubble or tooltip.
    void movePointerAway();
    void tapKey (unsigned long keySymbol);

    X11WindowOfAnotherProgram (const X11WindowOfAnotherProgram&) = delete;
    X11WindowOfAnotherProgram& operator= (const X11WindowOfAnotherProgram&) = delete;

private:
    X11WindowOfAnotherProgram() = default;
    void movePointer (int x, int y);

    _XDisplay* display = nullptr;
    unsigned long window = 0;
    int width = 0;
    int height = 0;
};
}
