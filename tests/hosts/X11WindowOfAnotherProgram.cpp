#include "X11WindowOfAnotherProgram.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <thread>

namespace host_test
{
namespace
{
    Window shownWindowOfSize (Display* display, Window parent, int width, int height)
    {
        Window root = None, parentOfParent = None;
        Window* children = nullptr;
        unsigned int count = 0;
        Window found = None;

        if (XQueryTree (display, parent, &root, &parentOfParent, &children, &count) == 0)
            return None;

        for (unsigned int i = 0; i < count && found == None; ++i)
        {
            XWindowAttributes attributes {};

            if (XGetWindowAttributes (display, children[i], &attributes) == 0 || attributes.map_state != IsViewable)
                continue;

            found = attributes.width == width && attributes.height == height
                        ? children[i]
                        : shownWindowOfSize (display, children[i], width, height);
        }

        if (children != nullptr)
            XFree (children);

        return found;
    }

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

    uint32_t channel (unsigned long pixel, unsigned long mask)
    {
        if (mask == 0)
            return 0;

        int shift = 0;

        while (((mask >> shift) & 1u) == 0)
            ++shift;

        return (uint32_t) (((pixel & mask) >> shift) * 255u / (mask >> shift));
    }

    // Windows of other programs may go while the test looks at them.
    int ignoreErrors (Display*, XErrorEvent*)   { return 0; }
}

std::unique_ptr<X11WindowOfAnotherProgram> X11WindowOfAnotherProgram::waitFor (int width, int height, double seconds,
                                                                               std::string& error)
{
    auto found = waitForWindow (seconds, error, {}, [width, height] (Display* display)
    {
        return shownWindowOfSize (display, DefaultRootWindow (display), width, height);
    });

    if (found == nullptr && error == "no such window was shown")
        error = "no window of " + std::to_string (width) + "x" + std::to_string (height) + " was shown";

    return found;
}

std::unique_ptr<X11WindowOfAnotherProgram> X11WindowOfAnotherProgram::waitForTopLevel (double seconds, std::string& error,
                                                                                       const std::string& displayName)
{
    return waitForWindow (seconds, error, displayName, [] (Display* display)
    {
        const auto shown = shownChildren (display, DefaultRootWindow (display));
        return shown.empty() ? Window (None) : shown.front();
    });
}

std::unique_ptr<X11WindowOfAnotherProgram> X11WindowOfAnotherProgram::waitForWindow (double seconds, std::string& error,
                                                                                     const std::string& displayName,
                                                                                     const std::function<unsigned long (_XDisplay*)>& find)
{
    std::unique_ptr<X11WindowOfAnotherProgram> self (new X11WindowOfAnotherProgram());
    self->display = XOpenDisplay (displayName.empty() ? nullptr : displayName.c_str());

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
    const auto previousHandler = XSetErrorHandler (ignoreErrors);

    while ((self->window = find (self->display)) == None && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for (std::chrono::milliseconds (50));

    XWindowAttributes attributes {};
    const auto found = self->window != None && XGetWindowAttributes (self->display, self->window, &attributes) != 0;
    XSync (self->display, False);
    XSetErrorHandler (previousHandler);

    if (! found)
    {
        error = "no such window was shown";
        return nullptr;
    }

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

solvane::host::HostPicture X11WindowOfAnotherProgram::screenshot() const
{
    solvane::host::HostPicture picture;
    XSync (display, False);

    auto* image = XGetImage (display, window, 0, 0, (unsigned) width, (unsigned) height, AllPlanes, ZPixmap);

    if (image == nullptr)
        return picture;

    picture.width = width;
    picture.height = height;
    picture.pixels.reserve ((size_t) width * (size_t) height);

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const auto p = XGetPixel (image, x, y);
            picture.pixels.push_back (0xff000000u | channel (p, image->red_mask) << 16
                                      | channel (p, image->green_mask) << 8 | channel (p, image->blue_mask));
        }

    XDestroyImage (image);
    return picture;
}

void X11WindowOfAnotherProgram::movePointer (int x, int y)
{
    int rootX = 0, rootY = 0;
    Window child = None;
    XTranslateCoordinates (display, window, DefaultRootWindow (display), x, y, &rootX, &rootY, &child);
    XTestFakeMotionEvent (display, -1, rootX, rootY, CurrentTime);
    XFlush (display);
}

void X11WindowOfAnotherProgram::click (int x, int y)
{
    movePointer (x, y);
    std::this_thread::sleep_for (std::chrono::milliseconds (50));
    XTestFakeButtonEvent (display, 1, True, CurrentTime);
    XTestFakeButtonEvent (display, 1, False, CurrentTime);
    XFlush (display);
}

void X11WindowOfAnotherProgram::movePointerAway()
{
    const auto screen = DefaultScreen (display);
    XTestFakeMotionEvent (display, screen, DisplayWidth (display, screen) - 2, DisplayHeight (display, screen) - 2, CurrentTime);
    XFlush (display);
}

void X11WindowOfAnotherProgram::tapKey (unsigned long keySymbol)
{
    const auto keycode = XKeysymToKeycode (display, keySymbol);
    XTestFakeKeyEvent (display, keycode, True, CurrentTime);
    XTestFakeKeyEvent (display, keycode, False, CurrentTime);
    XFlush (display);
}
}

