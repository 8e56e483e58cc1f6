// For the framework's X11 declarations.
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1

#include "XErrorsTolerated.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace editor_test
{
XErrorsTolerated::XErrorsTolerated()
{
    // Only when an X11 connection exists. The installed handler ignores every error by returning
    // 0, and the previous handler is kept as void* so the header needs no X types.
    if (juce::XWindowSystem::getInstance()->isX11Available())
        previous = reinterpret_cast<void*> (juce::X11Symbols::getInstance()->xSetErrorHandler ([] (::Display*, XErrorEvent*) { return 0; }));
}

XErrorsTolerated::~XErrorsTolerated()
{
    // Restores the handler that was active before construction.
    if (juce::XWindowSystem::getInstance()->isX11Available())
        juce::X11Symbols::getInstance()->xSetErrorHandler (reinterpret_cast<XErrorHandler> (previous));
}
}
