// The framework declares its X11 classes only for those who ask for the X headers.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "ClapKeyForwarding.h"

namespace solvane::clap::KeyForwarding
{
unsigned long keySymbolOf (const juce::KeyPress& key)
{
    // The framework's key codes on X11: function and cursor keys carry the low
    // byte of their key symbol with a flag, the few control characters the
    // low byte alone, and printable keys their character, which for Latin-1
    // is the key symbol itself.
    constexpr int extendedKeyFlag = 0x10000000;
    const auto code = key.getKeyCode();

    if ((code & extendedKeyFlag) != 0)
        return 0xff00u | (unsigned long) (code & 0xff);

    if (code == juce::KeyPress::spaceKey)
        return XK_space;

    if (code == juce::KeyPress::returnKey || code == juce::KeyPress::escapeKey
        || code == juce::KeyPress::backspaceKey || code == juce::KeyPress::tabKey)
        return 0xff00u | (unsigned long) code;

    if (code > 0x20 && code < 0x100)
        return (unsigned long) juce::CharacterFunctions::toLowerCase ((juce::juce_wchar) code);

    return 0;
}

bool sendToHost (clap_xwnd hostWindow, const juce::KeyPress& key)
{
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();

    if (hostWindow == 0 || windowSystem == nullptr || ! windowSystem->isX11Available())
        return false;

    auto* display = windowSystem->getDisplay();
    const auto symbol = keySymbolOf (key);

    if (display == nullptr || symbol == 0)
        return false;

    const auto& x = *juce::X11Symbols::getInstance();
    juce::XWindowSystemUtilities::ScopedXLock lock;

    const auto keycode = x.xKeysymToKeycode (display, (KeySym) symbol);

    if (keycode == 0)
        return false;

    const auto mods = key.getModifiers();
    unsigned int state = 0;

    if (mods.isShiftDown())  state |= ShiftMask;
    if (mods.isCtrlDown())   state |= ControlMask;
    if (mods.isAltDown())    state |= Mod1Mask;

    // The framework undefines X's name for the key-press event type.
    constexpr int keyPressEvent = 2;

    for (const auto type : { keyPressEvent, KeyRelease })
    {
        XEvent event {};
        auto& k = event.xkey;
        k.type = type;
        k.display = display;
        k.window = (::Window) hostWindow;
        k.root = x.xDefaultRootWindow (display);
        k.subwindow = None;
        k.time = CurrentTime;
        k.same_screen = True;
        k.keycode = keycode;
        k.state = state;

        x.xSendEvent (display, (::Window) hostWindow, True, type == keyPressEvent ? KeyPressMask : KeyReleaseMask, &event);
    }

    x.xFlush (display);
    return true;
}
}
