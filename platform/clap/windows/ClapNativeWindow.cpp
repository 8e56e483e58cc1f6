/*
 * Every hook is empty or a fixed answer on Windows; only the parent window, the host's HWND, is
 * read from the host.
 */
#include "ClapNativeWindow.h"

namespace solvane::clap::NativeWindow
{
void* parentOf (const clap_window& window)
{
    return window.win32;
}

bool canOpen (const ClapEventLoopHost&)
{
    return true;
}

void flush()
{
}

void prepare (juce::Component&)
{
}

bool sendKeyToHost (void*, const juce::KeyPress&)
{
    return false;
}
}
