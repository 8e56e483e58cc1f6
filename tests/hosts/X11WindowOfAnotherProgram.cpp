/*
 * Finds a viewable window of another program by polling the X window tree, then reads its pixels
 * and drives it with XTest. Each waitFor variant hands waitForWindow a finder. waitForWindow opens
 * the object's own display connection, requires XTest, polls every 50 ms while X errors are
 * ignored, and records the window's size, which every screenshot then uses. The input methods
 * translate the window's coordinates to the root and send fake pointer, button and key events. The
 * object owns the connection and closes it when destroyed.
 */
#include "X11WindowOfAnotherProgram.h"

#include "host/X11Picture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace host_test
{
namespace
{
    // Returns only the direct children that are viewable, in the order XQueryTree gives them,
    // which is bottom to top in the stacking order. A failed query gives an empty list.
    std::vector<Window> shownChildren (Display* display, Window parent)
    {
        Window root = None, parentOfParent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        std::vector<Window> shown;

        if (XQueryTree (display, parent, &root, &parentOfParent, &children, &count) == 0)
            return shown;

        for (unsigned int i = 0; i < count; ++i)
        {
            XWindowAttributes attributes {};

            if (XGetWindowAttributes (display, children[i], &attributes) != 0 && attributes.map_state == IsViewable)
                shown.push_back (children[i]);
        }

        if (children != nullptr)
            XFree (children);

        return shown;
    }

    // The first shown window below parent, depth first, that matches.
    Window firstShownWindow (Display* display, Window parent,
                             const std::function<bool (Window, const XWindowAttributes&)>& matches)
    {
        // A child is tested before its own descendants, and earlier (lower) siblings are searched
        // before later ones.
        for (const auto child : shownChildren (display, parent))
        {
            XWindowAttributes attributes {};

            if (XGetWindowAttributes (display, child, &attributes) != 0 && matches (child, attributes))
                return child;

            if (const auto found = firstShownWindow (display, child, matches); found != None)
                return found;
        }

        return None;
    }

    Window shownWindowOfSize (Display* display, Window parent, int width, int height)
    {
        return firstShownWindow (display, parent, [&] (Window, const XWindowAttributes& attributes)
        {
            // The width and height from XGetWindowAttributes leave out the border, so the caller's
            // size must be the inside size.
            return attributes.width == width && attributes.height == height;
        });
    }

    Window shownWindowTitled (Display* display, Window parent, const std::string& title)
    {
        return firstShownWindow (display, parent, [&] (Window window, const XWindowAttributes&)
        {
            char* name = nullptr;
            bool same = false;

            // Windows without a WM_NAME never match.
            if (XFetchName (display, window, &name) != 0 && name != nullptr)
            {
                same = title == name;
                XFree (name);
            }

            return same;
        });
    }


    // Windows of other programs may go while the test looks at them.
    int ignoreErrors (Display*, XErrorEvent*)   { return 0; }
}

std::unique_ptr<X11WindowOfAnotherProgram> X11WindowOfAnotherProgram::waitFor (int width, int height, double seconds,
                                                                               std::string& error)
{
    return waitForWindow ("of " + std::to_string (width) + "x" + std::to_string (height), seconds, error, {},
                          [width, height] (Display* display)
                          { return shownWindowOfSize (display, DefaultRootWindow (display), width, height); });
}

std::unique_ptr<X11WindowOfAnotherProgram> X11WindowOfAnotherProgram::waitForTitled (const std::string& title, double seconds,
                                                                                    std::string& error)
{
    return waitForWindow ("titled \"" + title + "\"", seconds, error, {},
                          [&] (Display* display) { return shownWindowTitled (display, DefaultRootWindow (display), title); });
}

std::unique_ptr<X11WindowOfAnotherProgram> X11WindowOfAnotherProgram::waitForTopLevel (double seconds, std::string& error,
                                                                                       const std::string& displayName)
{
    return waitForWindow ("at the top level", seconds, error, displayName, [] (Display* display)
    {
        const auto shown = shownChildren (display, DefaultRootWindow (display));
        // On a server without a window manager this is the lowest viewable child of the root, not
        // the newest.
        return shown.empty() ? Window (None) : shown.front();
    });
}

std::unique_ptr<X11WindowOfAnotherProgram> X11WindowOfAnotherProgram::waitForWindow (const std::string& what, double seconds,
                                                                                    std::string& error,
                                                                                    const std::string& displayName,
                                                                                    const std::function<unsigned long (Display*)>& find)
{
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<X11WindowOfAnotherProgram> self (new X11WindowOfAnotherProgram());
    // An empty name passes null, so Xlib uses DISPLAY.
    self->display = XOpenDisplay (displayName.empty() ? nullptr : displayName.c_str());

    // Returning null destroys self. The destructor closes the display only when it was opened, so
    // on the XTest failure it still gets closed.
    if (self->display == nullptr)
    {
        error = "no X server";
        return nullptr;
    }

    int eventBase, errorBase, major, minor;

    if (! XTestQueryExtension (self->display, &eventBase, &errorBase, &major, &minor))
    {
        error = "the X server has no XTest extension";
        return nullptr;
    }

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double> (seconds);
    // Other programs' windows may be destroyed between the tree query and the attribute request,
    // and errors from that would otherwise go to the previous handler.
    const auto previousHandler = XSetErrorHandler (ignoreErrors);

    // The finder runs at least once, even when seconds is zero or negative.
    while ((self->window = find (self->display)) == None && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for (std::chrono::milliseconds (50));

    XWindowAttributes attributes {};
    // The attributes are fetched again, so a window that vanished after it was found counts as not
    // shown.
    const auto measured = self->window != None && XGetWindowAttributes (self->display, self->window, &attributes) != 0;
    // XSync delivers the errors still pending before the handler is restored, so they still reach
    // ignoreErrors.
    XSync (self->display, False);
    XSetErrorHandler (previousHandler);

    if (! measured)
    {
        error = "no window " + what + " was shown";
        return nullptr;
    }

    // The size is fixed here, and screenshot keeps using it even if the window is later resized.
    self->width = attributes.width;
    self->height = attributes.height;
    return self;
}

std::vector<juce::Rectangle<int>> X11WindowOfAnotherProgram::otherTopLevelWindows() const
{
    std::vector<juce::Rectangle<int>> areas;
    const auto previousHandler = XSetErrorHandler (ignoreErrors);
    const auto root = DefaultRootWindow (display);

    for (const auto other : shownChildren (display, root))
    {
        XWindowAttributes attributes {};
        int x = 0, y = 0;
        Window child = None;

        // XTranslateCoordinates gives the other window's origin in this window's coordinates. For
        // example, a menu at root (300, 200) over a window at (100, 50) becomes (200, 150).
        if (other == window || XGetWindowAttributes (display, other, &attributes) == 0
            || ! XTranslateCoordinates (display, other, window, 0, 0, &x, &y, &child))
            continue;

        areas.emplace_back (x, y, attributes.width, attributes.height);
    }

    XSync (display, False);
    XSetErrorHandler (previousHandler);
    return areas;
}

X11WindowOfAnotherProgram::~X11WindowOfAnotherProgram()
{
    if (display != nullptr)
        XCloseDisplay (display);
}

solvane::host::HostPicture X11WindowOfAnotherProgram::settledScreenshot (int tries, int pauseMs) const
{
    auto last = screenshot();

    for (int i = 0; i < tries; ++i)
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (pauseMs));
        auto next = screenshot();

        // Stops at the first two pictures in a row whose pixels are equal. With 20 tries of 100
        // ms, the wait is at most about two seconds.
        if (next.pixels == last.pixels)
            break;

        last = std::move (next);
    }

    return last;
}

bool X11WindowOfAnotherProgram::differVisibly (uint32_t a, uint32_t b)
{
    // Only the lowest three bytes are compared and the top byte is ignored. For example, bytes 255
    // and 240 differ by 15, which is more than 12, so the pixels differ.
    for (int shift = 0; shift < 24; shift += 8)
        if (std::abs ((int) ((a >> shift) & 0xffu) - (int) ((b >> shift) & 0xffu)) > 12)
            return true;

    return false;
}

solvane::host::HostPicture X11WindowOfAnotherProgram::screenshot() const
{
    return solvane::host::pictureOfX11Window (display, window, width, height);
}

void X11WindowOfAnotherProgram::movePointer (int x, int y)
{
    int rootX = 0, rootY = 0;
    Window child = None;
    // The point may lie outside the window, since the translation is plain arithmetic on origins.
    // Screen -1 tells XTest to use the current screen.
    XTranslateCoordinates (display, window, DefaultRootWindow (display), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent (display, -1, rootX, rootY, CurrentTime);
    XFlush (display);
}

void X11WindowOfAnotherProgram::click (int x, int y)
{
    movePointer (x, y);
    // The pause lets the program handle the motion, and any hover state, before the press arrives
    // at that spot.
    std::this_thread::sleep_for (std::chrono::milliseconds (50));
    XTestFakeButtonEvent (display, 1, True, CurrentTime);
    XTestFakeButtonEvent (display, 1, False, CurrentTime);
    XFlush (display);
}

void X11WindowOfAnotherProgram::drag (int x, int y, int dx, int dy)
{
    // Each step moves to the start plus i/20 of the offset, using integer division. For example,
    // dx 100 goes 5, 10 and so on up to 100, so the last step lands exactly.
    constexpr int steps = 20;
    movePointer (x, y);
    std::this_thread::sleep_for (std::chrono::milliseconds (100));
    XTestFakeButtonEvent (display, 1, True, CurrentTime);
    XFlush (display);

    for (int i = 1; i <= steps; ++i)
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (40));
        movePointer (x + dx * i / steps, y + dy * i / steps);
    }

    std::this_thread::sleep_for (std::chrono::milliseconds (100));
    XTestFakeButtonEvent (display, 1, False, CurrentTime);
    XFlush (display);
}

void X11WindowOfAnotherProgram::movePointerAway()
{
    const auto screen = DefaultScreen (display);
    // Two pixels in from the default screen's bottom-right corner.
    XTestFakeMotionEvent (display, screen, DisplayWidth (display, screen) - 2, DisplayHeight (display, screen) - 2, CurrentTime);
    XFlush (display);
}

void X11WindowOfAnotherProgram::pressKey (unsigned long keySymbol, bool down)
{
    // No flush here: tapKey and tapKeyWithControl flush once after their whole sequence.
    XTestFakeKeyEvent (display, XKeysymToKeycode (display, keySymbol), down ? True : False, CurrentTime);
}

void X11WindowOfAnotherProgram::tapKey (unsigned long keySymbol)
{
    pressKey (keySymbol, true);
    pressKey (keySymbol, false);
    XFlush (display);
}

void X11WindowOfAnotherProgram::tapKeyWithControl (unsigned long keySymbol)
{
    // Control is pressed first and released last, so the key's press and release both happen while
    // Control is held.
    pressKey (XK_Control_L, true);
    pressKey (keySymbol, true);
    pressKey (keySymbol, false);
    pressKey (XK_Control_L, false);
    XFlush (display);
}

void X11WindowOfAnotherProgram::activate()
{
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom (display, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2;    // from a pager: the user's own wish
    event.xclient.data.l[1] = CurrentTime;
    // The message goes to the root with the substructure masks, where a window manager receives
    // it, rather than to the window itself.
    XSendEvent (display, DefaultRootWindow (display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush (display);
}
}

