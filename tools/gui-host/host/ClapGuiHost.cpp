/*
 * Hosts a CLAP plug-in's editor in an X11 window of its own, on the calling thread. Host-side gui,
 * posix-fd and timer extensions are static callbacks that find this object through the extension
 * context given to the plug-in instance. All work happens in turn(), which waits on the event loop
 * for the window's descriptor, plug-in descriptors and timers. It then dispatches them to the
 * plug-in, passes window events on, confirms a pending resize, runs main-thread callbacks, and
 * optionally processes a silent block or flushes parameters. run and runUntil repeat turn until a
 * deadline or a condition. openEditor needs a live instance, and closeEditor undoes it.
 */
#include "ClapGuiHost.h"

#include <chrono>
#include <cstring>
#include <iostream>
#include <thread>

namespace solvane::host
{
// Static functions with the C signatures CLAP expects, one set shared by every host object.
struct ClapGuiHost::Callbacks
{
    // Recovers the host object from the extension context, which create sets to the object itself.
    static ClapGuiHost& of (const clap_host* h)
    {
        return *static_cast<ClapGuiHost*> (ClapPluginHost::extensionContext (h));
    }

    // Each extension is offered only when its feature flag is set. Otherwise nullptr tells the
    // plug-in the host lacks it.
    static const void* extension (void* context, const char* id)
    {
        const auto& features = static_cast<ClapGuiHost*> (context)->features;

        if (features.gui && std::strcmp (id, CLAP_EXT_GUI) == 0)
            return &gui;

        if (features.posixFd && std::strcmp (id, CLAP_EXT_POSIX_FD_SUPPORT) == 0)
            return &posixFd;

        if (features.timer && std::strcmp (id, CLAP_EXT_TIMER_SUPPORT) == 0)
            return &timers;

        return nullptr;
    }

    // Resize hints are ignored, and show or hide requests are refused.
    static void resizeHintsChanged (const clap_host*) {}

    static bool requestResize (const clap_host* h, uint32_t width, uint32_t height)
    {
        return of (h).requestResize (width, height);
    }

    static bool requestShow (const clap_host*)              { return false; }
    static bool requestHide (const clap_host*)              { return false; }
    static void closed (const clap_host*, bool)             {}

    static bool registerFd (const clap_host* h, int fd, clap_posix_fd_flags_t flags)
    {
        return of (h).loop.registerFd (fd, flags);
    }

    static bool modifyFd (const clap_host* h, int fd, clap_posix_fd_flags_t flags)
    {
        return of (h).loop.modifyFd (fd, flags);
    }

    static bool unregisterFd (const clap_host* h, int fd)
    {
        return of (h).loop.unregisterFd (fd);
    }

    // A null timerId fails without registering. Otherwise the id is written even on failure, as
    // CLAP_INVALID_ID.
    static bool registerTimer (const clap_host* h, uint32_t periodMs, clap_id* timerId)
    {
        clap_id id = CLAP_INVALID_ID;
        const auto registered = timerId != nullptr && of (h).loop.registerTimer (periodMs, id);

        if (timerId != nullptr)
            *timerId = id;

        return registered;
    }

    static bool unregisterTimer (const clap_host* h, clap_id timerId)
    {
        return of (h).loop.unregisterTimer (timerId);
    }

    // Static constexpr tables, so the pointers that extension returns stay valid for the whole
    // program.
    static constexpr clap_host_gui gui { resizeHintsChanged, requestResize, requestShow, requestHide, closed };
    static constexpr clap_host_posix_fd_support posixFd { registerFd, modifyFd, unregisterFd };
    static constexpr clap_host_timer_support timers { registerTimer, unregisterTimer };
};

ClapGuiHost::ClapGuiHost (GuiHostFeatures f) : features (f) {}

std::unique_ptr<ClapGuiHost> ClapGuiHost::create (const ClapModule& module, const std::string& pluginId,
                                                  std::string& error, GuiHostFeatures features)
{
    std::unique_ptr<ClapGuiHost> self (new ClapGuiHost (features));

    HostFeatures hostFeatures;
    hostFeatures.contextMenu = features.contextMenu;
    hostFeatures.moreExtensions = Callbacks::extension;
    // The context is set before the instance is created, so any extension query made through it
    // reaches this object.
    hostFeatures.extensionContext = self.get();

    self->instance = ClapPluginHost::create (module, pluginId, error, hostFeatures);

    if (self->instance == nullptr)
        return nullptr;

    auto& p = *self->instance;
    // Any of these may be null. guiExtension is checked in openEditor, and the other two before
    // each dispatch in turn.
    self->guiExtension = p.extension<clap_plugin_gui> (CLAP_EXT_GUI);
    self->fdSupport = p.extension<clap_plugin_posix_fd_support> (CLAP_EXT_POSIX_FD_SUPPORT);
    self->timerSupport = p.extension<clap_plugin_timer_support> (CLAP_EXT_TIMER_SUPPORT);
    return self;
}

ClapGuiHost::~ClapGuiHost()
{
    destroyPlugin();
}

// Clearing the pointers lets later calls see that no plug-in remains. closeEditor returns early
// once instance is null.
void ClapGuiHost::destroyPlugin (bool closeEditorFirst)
{
    if (closeEditorFirst)
        closeEditor();

    instance.reset();
    editorOpen = false;
    guiExtension = nullptr;
    fdSupport = nullptr;
    timerSupport = nullptr;
}

// Follows the CLAP order: API check, create, optional scale, size, window, set_parent, show. A
// failure after create destroys the plug-in's GUI before returning false.
bool ClapGuiHost::openEditor (std::string& error, std::optional<double> scale)
{
    const auto& plugin = instance->plugin();

    // An editor that is already open is left as it is, and a new scale is not applied.
    if (editorOpen)
        return true;

    if (guiExtension == nullptr)
    {
        error = "the plug-in has no gui extension";
        return false;
    }

    if (! guiExtension->is_api_supported (&plugin, CLAP_WINDOW_API_X11, false))
    {
        error = "the plug-in cannot embed its editor in an X11 window";
        return false;
    }

    if (! guiExtension->create (&plugin, CLAP_WINDOW_API_X11, false))
    {
        error = "the plug-in could not create its editor";
        return false;
    }

    // The scale is set before get_size, so the size reported takes it into account.
    if (scale.has_value())
        guiExtension->set_scale (&plugin, *scale);

    uint32_t width = 0, height = 0;

    if (! guiExtension->get_size (&plugin, &width, &height) || width == 0 || height == 0)
    {
        guiExtension->destroy (&plugin);
        error = "the plug-in gave no size for its editor";
        return false;
    }

    // The window is opened once and kept across reopenings. Later openings only resize it to the
    // editor's new size.
    if (hostWindow == nullptr)
    {
        hostWindow = X11HostWindow::open ((int) width, (int) height, plugin.desc->name, error);

        if (hostWindow == nullptr)
        {
            guiExtension->destroy (&plugin);
            return false;
        }
    }
    else
    {
        hostWindow->resize ((int) width, (int) height);
    }

    clap_window parent {};
    parent.api = CLAP_WINDOW_API_X11;
    parent.x11 = hostWindow->id();

    if (! guiExtension->set_parent (&plugin, &parent))
    {
        guiExtension->destroy (&plugin);
        error = "the plug-in could not embed its editor in the window";
        return false;
    }

    guiExtension->show (&plugin);
    editorOpen = true;
    return true;
}

// Drops any pending size, so turn does not confirm it to an editor that no longer exists.
void ClapGuiHost::closeEditor()
{
    if (! editorOpen || instance == nullptr)
        return;

    const auto& plugin = instance->plugin();
    guiExtension->hide (&plugin);
    guiExtension->destroy (&plugin);
    editorOpen = false;
    sizeToConfirm.reset();
}

// Every request is recorded and echoed, including refused ones. A refusal leaves the window
// unchanged.
bool ClapGuiHost::requestResize (uint32_t width, uint32_t height)
{
    resizeRequests.emplace_back (width, height);

    if (echo)
        std::cout << "resize requested: " << width << " x " << height << std::endl;

    if (! acceptResizeRequests || hostWindow == nullptr || width == 0 || height == 0)
        return false;

    hostWindow->resize ((int) width, (int) height);

    // The plug-in hears of its new size once it is out of this call.
    sizeToConfirm = std::make_pair (width, height);
    return true;
}

// The condition is never true, so this always lasts the full time. run(0) returns without a single
// turn.
void ClapGuiHost::run (int milliseconds)
{
    runUntil ([] { return false; }, milliseconds);
}

// Returns true when done holds and false at the deadline. done is checked first, so a condition
// already true returns true even with a zero timeout.
bool ClapGuiHost::runUntil (const std::function<bool()>& done, int timeoutMilliseconds)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds (timeoutMilliseconds);

    for (;;)
    {
        if (done())
            return true;

        const auto left = std::chrono::duration_cast<std::chrono::milliseconds> (end - std::chrono::steady_clock::now());

        if (left.count() <= 0)
            return false;

        // While processing, a turn is also an audio block, so turns come at
        // least every 10 ms. Otherwise the loop sleeps until a descriptor or a
        // timer needs it, looking at `done` at least every 50 ms, so the host
        // costs next to nothing while the plug-in is idle.
        const auto longestWait = instance != nullptr && instance->isProcessing() ? 10 : 50;
        // The wait is clipped to the time left. For example, with 120 ms left and no processing,
        // turns wait at most 50, 50, then 20 ms.
        turn ((int) std::min<long long> (left.count(), longestWait));
    }
}

void ClapGuiHost::turn (int maxWaitMs)
{
    // Without a plug-in, the window is still kept alive, and descriptor and timer events are
    // discarded.
    if (instance == nullptr)
    {
        const auto windowReady = loop.runOnce (maxWaitMs, hostWindow != nullptr ? hostWindow->descriptor() : -1,
                                               [] (int, clap_posix_fd_flags_t) {}, [] (clap_id) {});

        if (hostWindow != nullptr)
            hostWindow->processEvents (windowReady);

        return;
    }

    const auto& plugin = instance->plugin();

    const auto windowReady = loop.runOnce (maxWaitMs, hostWindow != nullptr ? hostWindow->descriptor() : -1,
                                         [&] (int fd, clap_posix_fd_flags_t flags)
                                         {
                                             if (fdSupport != nullptr)
                                                 fdSupport->on_fd (&plugin, fd, flags);
                                         },
                                         [&] (clap_id id)
                                         {
                                             if (timerSupport != nullptr)
                                                 timerSupport->on_timer (&plugin, id);
                                         });

    if (hostWindow != nullptr)
        hostWindow->processEvents (windowReady);

    // exchange clears the pending size before set_size is called, so each resize is confirmed
    // once. A refusal is only counted.
    if (auto size = std::exchange (sizeToConfirm, std::nullopt); size.has_value() && editorOpen)
        if (! guiExtension->set_size (&plugin, size->first, size->second))
            ++setSizeRefusals;

    // Main-thread callbacks run after descriptors, timers and window events of this turn.
    instance->runMainThreadCallback();

    if (! processesOnLoop)
        return;

    // Both input channels point into the one silent buffer, channel 1 at offset blockFrames. With
    // blockFrames 256, silence holds 512 floats. Output is a fresh buffer each turn.
    if (instance->isProcessing())
    {
        float* in[2] = { silence.data(), silence.data() + blockFrames };
        std::vector<float> out (silence.size());
        float* outs[2] = { out.data(), out.data() + blockFrames };
        instance->process (in, outs, 2, blockFrames);
        automationPending = false;
        collectSentEvents();
    }
    else if (instance->flushRequests.load() != flushRequestsServed || automationPending)
    {
        flushRequestsServed = instance->flushRequests.load();
        automationPending = false;
        instance->flushParams();
        collectSentEvents();
    }
}

// Only core-space parameter value and gesture events are recorded. Gesture events get value 0.0,
// and all other events are skipped.
void ClapGuiHost::collectSentEvents()
{
    const auto& events = instance->outputEvents();

    for (uint32_t i = 0; i < events.size(); ++i)
    {
        const auto* header = events.get (i);

        if (header->space_id != CLAP_CORE_EVENT_SPACE_ID)
            continue;

        SentParamEvent sent {};

        if (header->type == CLAP_EVENT_PARAM_VALUE)
        {
            const auto* e = reinterpret_cast<const clap_event_param_value*> (header);
            sent = { header->type, e->param_id, e->value };
        }
        else if (header->type == CLAP_EVENT_PARAM_GESTURE_BEGIN || header->type == CLAP_EVENT_PARAM_GESTURE_END)
        {
            const auto* e = reinterpret_cast<const clap_event_param_gesture*> (header);
            sent = { header->type, e->param_id, 0.0 };
        }
        else
        {
            continue;
        }

        sentParamEvents.push_back (sent);

        if (echo)
        {
            const char* what = sent.type == CLAP_EVENT_PARAM_VALUE ? "value"
                             : sent.type == CLAP_EVENT_PARAM_GESTURE_BEGIN ? "gesture begin" : "gesture end";
            std::cout << "parameter " << sent.id << ": " << what;

            if (sent.type == CLAP_EVENT_PARAM_VALUE)
                std::cout << " " << sent.value;

            std::cout << std::endl;
        }
    }
}

// The value waits in the input events until the next turn delivers it through process or flush.
void ClapGuiHost::automate (clap_id id, double value)
{
    instance->inputEvents().addParamValue (id, value);
    automationPending = true;
}

// A block size of 0 becomes 1. The silent buffer holds two channels of blockFrames each. The port
// configuration is chosen before activation.
bool ClapGuiHost::startProcessing (double sampleRate, uint32_t blockSize)
{
    blockFrames = std::max<uint32_t> (1, blockSize);
    silence.assign ((size_t) blockFrames * 2, 0.0f);

    if (! instance->selectPortsConfig (2))
        return false;

    return instance->activate (sampleRate, blockFrames) && instance->startProcessing();
}

// CLAP requires processing to stop before the plug-in is deactivated.
void ClapGuiHost::stopProcessing()
{
    instance->stopProcessing();
    instance->deactivate();
}
}
