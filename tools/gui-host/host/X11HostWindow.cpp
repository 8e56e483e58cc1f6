/*
 * Opens its own X connection, creates a top-level window, maps it, and then serves it: events are
 * read from the connection, pixels come back through pictureOfX11Window, and the pointer, buttons
 * and keys are driven with XTest. X errors go to one process-wide handler that counts them and
 * keeps the last one's text behind a mutex, so errorCount and lastError hold for every connection
 * of the process. Each input request is flushed at once, so the server has it before the caller
 * goes on.
 */
#include "X11HostWindow.h"

#include "X11Picture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/XKBlib.h>
#include <X11/keysym.h>
#include <X11/extensions/XTest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <poll.h>

namespace solvane::host
{
namespace
{
    // Shared by every connection of the process, since Xlib takes a single error handler.
    std::atomic<int> errorsSeen { 0 };
    std::mutex lastErrorLock;
    std::string lastErrorText;

    // Xlib's own handler ends the process on the first error, of any connection.
    int countError (Display* display, XErrorEvent* event)
    {
        char text[256] {};
        XGetErrorText (display, event->error_code, text, sizeof (text));

        ++errorsSeen;
        std::lock_guard<std::mutex> lock (lastErrorLock);
        // Returning 0 lets the process go on; only the last error's text is kept.
        lastErrorText = std::string (text) + " (request " + std::to_string (event->request_code) + ")";
        return 0;
    }

    // Waits for the window's MapNotify. A window manager maps the window for
    // us; one that has only just started now and then misses the request, so
    // the request goes again each second, for at most fifteen.
    bool waitUntilMapped (Display* display, Window window)
    {
        const auto start = std::chrono::steady_clock::now();
        auto lastRequest = start;

        for (;;)
        {
            XEvent event;

            // Other structure events of this window, such as ConfigureNotify, are taken off the
            // queue and dropped here.
            while (XCheckWindowEvent (display, window, StructureNotifyMask, &event))
                if (event.type == MapNotify)
                    return true;

            const auto now = std::chrono::steady_clock::now();

            if (now - start > std::chrono::seconds (15))
                return false;

            if (now - lastRequest > std::chrono::seconds (1))
            {
                XMapWindow (display, window);
                XFlush (display);
                lastRequest = now;
            }

            // Sleeps up to 100 ms or until the server sends something, so the loop neither spins
            // nor misses the map event for long.
            pollfd connection { ConnectionNumber (display), POLLIN, 0 };
            ::poll (&connection, 1, 100);
        }
    }

}

std::unique_ptr<X11HostWindow> X11HostWindow::open (int width, int height, const std::string& title, std::string& error)
{
    // An early return below destroys self, whose destructor closes the connection, and also the
    // window once it was created.
    std::unique_ptr<X11HostWindow> self (new X11HostWindow());
    self->display = XOpenDisplay (nullptr);

    if (self->display == nullptr)
    {
        error = "cannot connect to the X server (is DISPLAY set?)";
        return nullptr;
    }

    // Installed before the first request that could fail, and for the whole process rather than
    // this connection alone.
    XSetErrorHandler (countError);

    int eventBase, errorBase, major, minor;

    if (! XTestQueryExtension (self->display, &eventBase, &errorBase, &major, &minor))
    {
        error = "the X server has no XTest extension";
        return nullptr;
    }

    auto* d = self->display;
    const auto screen = DefaultScreen (d);

    XSetWindowAttributes attributes {};
    attributes.background_pixel = BlackPixel (d, screen);
    // Structure events let waitUntilMapped see MapNotify; key events are what processEvents
    // collects into receivedKeys.
    attributes.event_mask = StructureNotifyMask | KeyPressMask | KeyReleaseMask;

    self->window = XCreateWindow (d, RootWindow (d, screen), 0, 0, (unsigned) width, (unsigned) height, 0,
                                  CopyFromParent, InputOutput, CopyFromParent, CWBackPixel | CWEventMask, &attributes);
    self->currentWidth = width;
    self->currentHeight = height;

    XStoreName (d, self->window, title.c_str());

    Atom deleteAtom = XInternAtom (d, "WM_DELETE_WINDOW", False);
    // With WM_DELETE_WINDOW set, a window manager's close button sends a ClientMessage, which
    // processEvents turns into closeRequested, instead of the window being destroyed.
    XSetWMProtocols (d, self->window, &deleteAtom, 1);
    self->deleteAtom = deleteAtom;

    // Placed where asked, even under a window manager.
    XSizeHints hints {};
    hints.flags = PPosition | USPosition;
    XSetWMNormalHints (d, self->window, &hints);

    XMapWindow (d, self->window);

    if (! waitUntilMapped (d, self->window))
    {
        error = "the window was never shown (the window manager did not map it)";
        return nullptr;
    }

    return self;
}

X11HostWindow::~X11HostWindow()
{
    if (display == nullptr)
        return;

    if (window != 0)
        XDestroyWindow (display, window);

    XCloseDisplay (display);
}

int X11HostWindow::descriptor() const
{
    return ConnectionNumber (display);
}

void X11HostWindow::resize (int width, int height)
{
    // The stored size is what screenshot reads, so it changes together with the request; XSync
    // waits until the server has handled the resize.
    currentWidth = width;
    currentHeight = height;
    XResizeWindow (display, window, (unsigned) width, (unsigned) height);
    XSync (display, False);
}

void X11HostWindow::processEvents (bool connectionReadable)
{
    // Reading the connection costs a system call; it is read only when the
    // poll loop saw it readable or the X library already holds events.
    // (The window's own requests flush themselves where they are made.)
    if (! connectionReadable && XEventsQueued (display, QueuedAlready) == 0)
        return;

    // XPending flushes the output and reads whatever has arrived, so the loop drains every event
    // the server has sent so far.
    while (XPending (display) > 0)
    {
        XEvent event;
        XNextEvent (display, &event);

        // Only the first data word is compared with the delete atom; other client messages are
        // dropped.
        if (event.type == ClientMessage && (unsigned long) event.xclient.data.l[0] == deleteAtom)
            closeWasRequested = true;

        if (event.type == KeyPress || event.type == KeyRelease)
            keysReceived.push_back ({ XLookupKeysym (&event.xkey, 0), event.xkey.state, event.type == KeyPress });
    }
}

HostPicture X11HostWindow::screenshot() const
{
    // Uses the size last set by open or resize, not a size asked of the server.
    return pictureOfX11Window (display, window, currentWidth, currentHeight);
}

int X11HostWindow::childWindowCount() const
{
    Window root, parent;
    Window* children = nullptr;
    unsigned int count = 0;

    // A failed query counts as no children; the list is freed at once and only its length is kept.
    if (XQueryTree (display, window, &root, &parent, &children, &count) == 0)
        return 0;

    if (children != nullptr)
        XFree (children);

    return (int) count;
}

void X11HostWindow::takeFocus()
{
    XSetInputFocus (display, window, RevertToParent, CurrentTime);
    XFlush (display);
}

int X11HostWindow::shownTopLevelWindowCount() const
{
    Window root, parent;
    Window* children = nullptr;
    unsigned int count = 0;

    // Syncs first so windows mapped or unmapped by earlier requests on this connection are counted
    // as they now are; windows whose attributes cannot be read are skipped.
    XSync (display, False);

    if (XQueryTree (display, DefaultRootWindow (display), &root, &parent, &children, &count) == 0)
        return 0;

    int shown = 0;

    for (unsigned int i = 0; i < count; ++i)
    {
        XWindowAttributes attributes {};

        if (XGetWindowAttributes (display, children[i], &attributes) != 0 && attributes.map_state == IsViewable)
            ++shown;
    }

    if (children != nullptr)
        XFree (children);

    return shown;
}

void X11HostWindow::movePointer (int x, int y)
{
    int rootX, rootY;
    Window child;
    // XTest moves the pointer in root coordinates, so the point is first translated from this
    // window's.
    XTranslateCoordinates (display, window, DefaultRootWindow (display), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent (display, -1, rootX, rootY, CurrentTime);
    XFlush (display);
}

void X11HostWindow::pressButton (int button)
{
    // The press lands wherever movePointer last put the pointer.
    XTestFakeButtonEvent (display, (unsigned) button, True, CurrentTime);
    XFlush (display);
}

void X11HostWindow::releaseButton (int button)
{
    XTestFakeButtonEvent (display, (unsigned) button, False, CurrentTime);
    XFlush (display);
}

void X11HostWindow::pressKey (unsigned long keySymbol)
{
    // The symbol becomes the keycode it has in the server's current keyboard map.
    XTestFakeKeyEvent (display, XKeysymToKeycode (display, keySymbol), True, CurrentTime);
    XFlush (display);
}

void X11HostWindow::releaseKey (unsigned long keySymbol)
{
    XTestFakeKeyEvent (display, XKeysymToKeycode (display, keySymbol), False, CurrentTime);
    XFlush (display);
}

void X11HostWindow::tapKey (unsigned long keySymbol, unsigned int modifiers)
{
    // Modifiers go down before the key and come up after it, in reverse order.
    if ((modifiers & ShiftMask) != 0)    pressKey (XK_Shift_L);
    if ((modifiers & ControlMask) != 0)  pressKey (XK_Control_L);

    pressKey (keySymbol);
    releaseKey (keySymbol);

    if ((modifiers & ControlMask) != 0)  releaseKey (XK_Control_L);
    if ((modifiers & ShiftMask) != 0)    releaseKey (XK_Shift_L);
}

void X11HostWindow::typeText (const std::string& text)
{
    for (const auto c : text)
    {
        // For Latin-1 characters the X key symbol equals the character code, so the byte serves as
        // the symbol; characters the keyboard map cannot produce are skipped.
        const auto symbol = (unsigned long) (unsigned char) c;
        const auto keycode = XKeysymToKeycode (display, symbol);

        if (keycode == 0)
            continue;

        // A character on the shifted level of its key ("%", capitals) needs Shift.
        const auto unshifted = XkbKeycodeToKeysym (display, keycode, 0, 0);
        // For "A" the first level of its key holds "a", which differs, so Shift is held; for "a"
        // the symbols match and no modifier is sent.
        tapKey (symbol, unshifted == symbol ? 0u : (unsigned int) ShiftMask);
    }
}

void X11HostWindow::scrollWheel (bool up)
{
    // Buttons 4 and 5 are X's wheel up and down; one notch is one press and one release.
    const auto button = up ? 4u : 5u;
    XTestFakeButtonEvent (display, button, True, CurrentTime);
    XTestFakeButtonEvent (display, button, False, CurrentTime);
    XFlush (display);
}

int X11HostWindow::errorCount()
{
    return errorsSeen.load();
}

std::string X11HostWindow::lastError()
{
    std::lock_guard<std::mutex> lock (lastErrorLock);
    return lastErrorText;
}
}
