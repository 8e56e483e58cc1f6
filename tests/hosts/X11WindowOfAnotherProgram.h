#pragma once

#include "host/HostPicture.h"

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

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
    // The same for a shown window with this title.
    static std::unique_ptr<X11WindowOfAnotherProgram> waitForTitled (const std::string& title, double seconds, std::string& error);
    // The first top-level window shown, as a program's main window is on a
    // server without a window manager; on the named X server, or DISPLAY's.
    static std::unique_ptr<X11WindowOfAnotherProgram> waitForTopLevel (double seconds, std::string& error,
                                                                       const std::string& displayName = {});
    ~X11WindowOfAnotherProgram();

    int getWidth() const noexcept    { return width; }
    int getHeight() const noexcept   { return height; }

    // The other top-level windows shown now (menus, dialogs), in this window's coordinates.
    std::vector<juce::Rectangle<int>> otherTopLevelWindows() const;

    // The window's pixels, with the windows embedded in it.
    solvane::host::HostPicture screenshot() const;
    // The picture once two taken pauseMs apart are the same (programs redraw
    // from their own timers, so a change shows a little later), or the last
    // of that many tries.
    solvane::host::HostPicture settledScreenshot (int tries, int pauseMs) const;

    // Two pixels a viewer tells apart: a colour channel more than 12 levels off.
    static bool differVisibly (uint32_t a, uint32_t b);

    // In the window's coordinates, which may lie outside it (over a menu it opened).
    void movePointer (int x, int y);
    void click (int x, int y);
    // Presses at (x, y), moves by (dx, dy) in small steps, and lets go there.
    void drag (int x, int y, int dx, int dy);
    // Out of the window, onto the bare screen, where it makes no bubble or tooltip.
    void movePointerAway();
    void tapKey (unsigned long keySymbol);
    void tapKeyWithControl (unsigned long keySymbol);

    // Asks the window manager to give the window (its top-level one) the
    // keyboard, as a click on its title bar does.
    void activate();

    X11WindowOfAnotherProgram (const X11WindowOfAnotherProgram&) = delete;
    X11WindowOfAnotherProgram& operator= (const X11WindowOfAnotherProgram&) = delete;

private:
    X11WindowOfAnotherProgram() = default;
    static std::unique_ptr<X11WindowOfAnotherProgram> waitForWindow (const std::string& what, double seconds, std::string& error,
                                                                     const std::string& displayName,
                                                                     const std::function<unsigned long (_XDisplay*)>& find);
    void pressKey (unsigned long keySymbol, bool down);

    _XDisplay* display = nullptr;
    unsigned long window = 0;
    int width = 0;
    int height = 0;
};
}
