#pragma once

#include "ClapAbi.h"
#include "HostPicture.h"

#include <memory>
#include <string>
#include <vector>

struct _XDisplay;

namespace solvane::host
{
// The host's own top-level X11 window, on the host's own connection to the
// server named by $DISPLAY: the parent the plug-in's editor is embedded in.
// It reads its pixels back, and moves and clicks the server's pointer with
// the XTest extension as a user would. X errors on any connection of the
// process are counted rather than ending it.
class X11HostWindow
{
public:
    // Null, with the reason in error, when there is no server or no XTest.
    static std::unique_ptr<X11HostWindow> open (int width, int height, const std::string& title, std::string& error);
    ~X11HostWindow();

    clap_xwnd id() const noexcept                   { return window; }
    int descriptor() const;

    void resize (int width, int height);
    int width() const noexcept                      { return currentWidth; }
    int height() const noexcept                     { return currentHeight; }

    // Reads the window's events.
    void processEvents (bool connectionReadable = true);
    bool closeRequested() const noexcept            { return closeWasRequested; }

    // The window's pixels, with the windows embedded in it.
    HostPicture screenshot() const;

    // How many windows are embedded in this one.
    int childWindowCount() const;

    // Gives this window the keyboard focus, as a window manager does when the
    // user activates it.
    void takeFocus();

    // How many top-level windows of any client are shown on the screen.
    int shownTopLevelWindowCount() const;

    // The pointer, in this window's coordinates, and its buttons (1 is the left).
    void movePointer (int x, int y);
    void pressButton (int button = 1);
    void releaseButton (int button = 1);

    // Keys of the server's keyboard, by X key symbol, as a user presses them:
    // down, up, or both; modifiers are held around the key (X's ShiftMask,
    // ControlMask). typeText types each character, with Shift where the
    // keyboard map needs it.
    void pressKey (unsigned long keySymbol);
    void releaseKey (unsigned long keySymbol);
    void tapKey (unsigned long keySymbol, unsigned int modifiers = 0);
    void typeText (const std::string& text);

    // The wheel: one notch up (towards higher values) or down.
    void scrollWheel (bool up);

    // A key event the window received (the editor hands on keys it does not use).
    struct ReceivedKey
    {
        unsigned long keySymbol;
        unsigned int state;
        bool press;
    };

    const std::vector<ReceivedKey>& receivedKeys() const noexcept   { return keysReceived; }
    void forgetReceivedKeys()                                       { keysReceived.clear(); }

    // X errors seen since the process started, and the last one's text.
    static int errorCount();
    static std::string lastError();

    X11HostWindow (const X11HostWindow&) = delete;
    X11HostWindow& operator= (const X11HostWindow&) = delete;

private:
    X11HostWindow() = default;

    _XDisplay* display = nullptr;
    clap_xwnd window = 0;
    unsigned long deleteAtom = 0;
    int currentWidth = 0;
    int currentHeight = 0;
    bool closeWasRequested = false;
    std::vector<ReceivedKey> keysReceived;
};
}
