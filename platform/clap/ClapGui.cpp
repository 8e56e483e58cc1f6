/*
 * Owns the editor window of one instance and the event-loop bridge it needs, and carries out the
 * host's gui calls on them. create attaches the event loop before making the window and detaches
 * it again if no window can be made; destroy drops the window, flushes pending window-system
 * requests and only then detaches. The host's scale is kept even without a window and handed to
 * each window as it is created. Size queries answer with the window's own size, and a size change
 * is accepted only when it matches it.
 */
#include "ClapGui.h"

#include <cmath>
#include <cstring>

namespace solvane::clap
{
ClapGui::ClapGui (juce::AudioProcessor& p, const ClapHostExtensions& h)
    : processor (p), host (h), eventLoop (h)
{
}

ClapGui::~ClapGui()
{
    destroy();
}

bool ClapGui::isApiSupported (const char* api, bool isFloating)
{
    return api != nullptr && std::strcmp (api, NativeWindow::api) == 0 && ! isFloating;
}

bool ClapGui::create (const char* api, bool isFloating)
{
    if (! isApiSupported (api, isFloating) || window != nullptr)
        return false;

    if (! NativeWindow::canOpen (host) || ! eventLoop.attach())
        return false;

    window = ClapEditorWindow::forProcessor (processor);

    if (window == nullptr)
    {
        eventLoop.detach();
        return false;
    }

    window->setHostScale (hostScale);

    // Resizes that start in the editor go to the host as a request; the host's answer is not
    // checked here.
    window->onResizedByEditor = [this] (int width, int height)
    {
        host.requestResize ((uint32_t) width, (uint32_t) height);
    };

    return true;
}

void ClapGui::destroy()
{
    if (window == nullptr)
        return;

    window.reset();

    // The host may look for its window's children before the framework next
    // talks to the server.
    NativeWindow::flush();
    eventLoop.detach();
}

// For example 150 gives 1.5 and 2 stays 2, but 10 already counts as a percentage and gives 0.1;
// NaN, infinities, zero and negatives give 0, which setScale reads as a refusal.
double ClapGui::scaleFactorFrom (double hostScale)
{
    if (! std::isfinite (hostScale) || hostScale <= 0.0)
        return 0.0;

    // No screen needs ten times the pixels; a number that large is a percentage.
    return hostScale >= 10.0 ? hostScale / 100.0 : hostScale;
}

bool ClapGui::setScale (double scale)
{
    const auto factor = scaleFactorFrom (scale);

    if (factor <= 0.0)
        return false;

    hostScale = (float) factor;

    if (window != nullptr)
        window->setHostScale (hostScale);

    return true;
}

bool ClapGui::getSize (uint32_t& width, uint32_t& height) const
{
    if (window == nullptr)
        return false;

    width = (uint32_t) window->getWidth();
    height = (uint32_t) window->getHeight();
    return true;
}

bool ClapGui::adjustSize (uint32_t& width, uint32_t& height) const
{
    // The only size that fits is the editor's own.
    return getSize (width, height);
}

bool ClapGui::setSize (uint32_t width, uint32_t height)
{
    // The editor keeps its own size, so a request succeeds only when it names exactly that size,
    // and fails while there is no window.
    uint32_t current[2];
    return getSize (current[0], current[1]) && width == current[0] && height == current[1];
}

bool ClapGui::setParent (const clap_window* parent)
{
    if (window == nullptr || parent == nullptr || parent->api == nullptr
        || std::strcmp (parent->api, NativeWindow::api) != 0)
        return false;

    return window->attachTo (NativeWindow::parentOf (*parent));
}

bool ClapGui::show()
{
    if (window == nullptr || ! window->isAttached())
        return false;

    // Shown when it was attached; this only undoes a hide.
    if (! window->isVisible())
    {
        window->setVisible (true);
        NativeWindow::flush();
    }

    return true;
}

bool ClapGui::hide()
{
    if (window == nullptr || ! window->isAttached())
        return false;

    window->setVisible (false);
    NativeWindow::flush();
    return true;
}

void ClapGui::onFd (int fd)
{
    eventLoop.onFd (fd);
}

void ClapGui::onTimer (clap_id id)
{
    eventLoop.onTimer (id);
}
}
