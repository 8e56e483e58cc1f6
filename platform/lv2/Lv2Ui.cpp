/*
 * Runs the plug-in's editor inside an LV2 host's X11 window and keeps the host's control ports in
 * step with the plug-in's parameters. create checks the host's features, builds the UI and opens
 * it: X display, event loop, editor window attached to the parent, then a listener on every
 * control port's parameter. Main-thread parameter changes that the host did not make go out
 * through write, wrapped in touch gestures. portEvent only records the values the host holds. idle
 * forwards host changes, sends any differences once, and drives the event loop.
 */
#include "Lv2Ui.h"
#include "Lv2Features.h"

#include "ClapX11Display.h"

#include <lv2/instance-access/instance-access.h>

namespace solvane::lv2
{
Lv2Ui* Lv2Ui::create (LV2UI_Write_Function write, LV2UI_Controller controller,
                      LV2UI_Widget* widget, const LV2_Feature* const* features)
{
    const auto parent = reinterpret_cast<unsigned long> (featureData (features, LV2_UI__parent));
    auto* instance = static_cast<Lv2PluginInstance*> (const_cast<void*> (featureData (features, LV2_INSTANCE_ACCESS_URI)));

    // All three are required: the parent to attach to, the instance whose processor the editor
    // shows, and the widget pointer that receives the window handle.
    if (parent == 0 || instance == nullptr || widget == nullptr)
        return nullptr;

    // Any exception from building or opening becomes a null UI, so none reaches the host's C
    // interface.
    try
    {
        std::unique_ptr<Lv2Ui> ui (new Lv2Ui (*instance, write, controller,
                                              static_cast<const LV2UI_Resize*> (featureData (features, LV2_UI__resize)),
                                              static_cast<const LV2UI_Touch*> (featureData (features, LV2_UI__touch))));

        // The unique_ptr deletes the UI on failure; open has already undone its own steps.
        if (! ui->open (parent))
            return nullptr;

        *widget = reinterpret_cast<LV2UI_Widget> (ui->window->getWindowHandle());
        // From here the caller owns the UI.
        return ui.release();
    }
    catch (...)
    {
        return nullptr;
    }
}

Lv2Ui::Lv2Ui (Lv2PluginInstance& i, LV2UI_Write_Function w, LV2UI_Controller c,
              const LV2UI_Resize* r, const LV2UI_Touch* t)
    : instance (i), write (w), controller (c), resize (r), touch (t), eventLoop (*this)
{
    // One slot per control port, in getControlPorts order, all unknown until the host reports a
    // value or the UI sends one.
    const auto n = instance.getControlPorts().size();
    hostValues.assign (n, 0.0f);
    hostValueKnown.assign (n, false);
}

bool Lv2Ui::open (unsigned long parent)
{
    auto& processor = instance.getProcessor();

    // The X connection and the attached event loop must exist before any window is made.
    if (! clap::X11Display::connect() || ! eventLoop.attach())
        return false;

    window = clap::ClapEditorWindow::forProcessor (processor);

    // The event loop is attached by now, so it is detached before failing.
    if (window == nullptr)
    {
        eventLoop.detach();
        return false;
    }

    // When the editor resizes itself, the host hears of it through ui:resize, if the host gave
    // that feature.
    window->onResizedByEditor = [this] (int width, int height)
    {
        if (resize != nullptr && resize->ui_resize != nullptr)
            resize->ui_resize (resize->handle, width, height);
    };

    // On failure, steps are undone in reverse: the window first, then the event loop.
    if (! window->attachTo (reinterpret_cast<void*> (parent)))
    {
        window.reset();
        eventLoop.detach();
        return false;
    }

    if (resize != nullptr && resize->ui_resize != nullptr)
        resize->ui_resize (resize->handle, window->getWidth(), window->getHeight());

    // Listeners are added last, only once the window is attached.
    for (const auto& port : instance.getControlPorts())
        port.parameter->addListener (this);

    return true;
}

Lv2Ui::~Lv2Ui()
{
    // Listeners go first, so no parameter callback reaches a UI that is being torn down; the
    // display is flushed after the window is gone and before the loop detaches.
    for (const auto& port : instance.getControlPorts())
        port.parameter->removeListener (this);

    window.reset();
    clap::X11Display::flush();
    eventLoop.detach();
}

// A linear search; -1 means the parameter has no control port.
int Lv2Ui::portOfParameter (int parameterIndex) const
{
    const auto& ports = instance.getControlPorts();

    for (size_t i = 0; i < ports.size(); ++i)
        if (ports[i].parameter->getParameterIndex() == parameterIndex)
            return (int) i;

    return -1;
}

void Lv2Ui::sendToHost (size_t port, float value)
{
    // Recording the sent value keeps an equal value from being sent again.
    hostValues[port] = value;
    hostValueKnown[port] = true;

    // The LV2 port index, not the position in the list; format 0 marks a plain float value.
    if (write != nullptr)
        write (controller, instance.getControlPorts()[port].index, sizeof (float), 0, &value);
}

void Lv2Ui::parameterValueChanged (int parameterIndex, float)
{
    // Only the main thread's changes that the host did not make: the editor's,
    // a preset or state loaded in the plug-in.
    if (Lv2PluginInstance::isHostChange() || ! juce::MessageManager::existsAndIsCurrentThread())
        return;

    const auto port = portOfParameter (parameterIndex);

    if (port < 0)
        return;

    const auto value = instance.getControlPorts()[(size_t) port].currentPortValue();

    // Example: the host holds 0.5 and the parameter now reads 0.5, so nothing is sent; if no host
    // value is known yet, it is always sent.
    if (! hostValueKnown[(size_t) port] || hostValues[(size_t) port] != value)
        sendToHost ((size_t) port, value);
}

void Lv2Ui::parameterGestureChanged (int parameterIndex, bool gestureIsStarting)
{
    if (touch == nullptr || touch->touch == nullptr || ! juce::MessageManager::existsAndIsCurrentThread())
        return;

    const auto port = portOfParameter (parameterIndex);

    if (port >= 0)
        touch->touch (touch->handle, instance.getControlPorts()[(size_t) port].index, gestureIsStarting);
}

// Only float control values count; anything else is ignored. Every port with a matching index is
// updated.
void Lv2Ui::portEvent (uint32_t index, uint32_t size, uint32_t format, const void* buffer)
{
    // The plug-in applies the host's values itself; the UI only notes them.
    if (format != 0 || size != sizeof (float) || buffer == nullptr)
        return;

    const auto& ports = instance.getControlPorts();

    for (size_t i = 0; i < ports.size(); ++i)
        if (ports[i].index == index)
        {
            hostValues[i] = *static_cast<const float*> (buffer);
            hostValueKnown[i] = true;
        }
}

void Lv2Ui::sendDifferences()
{
    const auto& ports = instance.getControlPorts();

    for (size_t i = 0; i < ports.size(); ++i)
    {
        const auto value = ports[i].currentPortValue();

        // Unlike parameterValueChanged, a port whose host value is still unknown is skipped.
        if (hostValueKnown[i] && hostValues[i] != value)
            sendToHost (i, value);
    }
}

int Lv2Ui::idle()
{
    instance.notifyListenersOfHostChanges();

    // Hosts send the ports' values right after the UI is made; where they
    // differ from the parameters (a session that restored a state over the
    // ports' values), the parameters are the truth.
    if (! differencesSent)
    {
        differencesSent = true;
        sendDifferences();
    }

    // Drives the loop's one timer, whose id registerTimer always gives as 1. The function returns
    // 0 on every call.
    eventLoop.onTimer (1);
    return 0;
}
}
