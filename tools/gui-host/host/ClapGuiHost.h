#pragma once

#include "ClapAbi.h"
#include "HostEventLoop.h"
#include "X11HostWindow.h"
#include "host/ClapModule.h"
#include "host/ClapPluginHost.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace solvane::host
{
// Which of the GUI host's extensions the plug-in may find.
struct GuiHostFeatures
{
    bool gui = true;
    bool posixFd = true;
    bool timer = true;
    bool contextMenu = true;    // the host's menu for a parameter (can_popup, popup)
};

// A parameter event the plug-in sent to the host: a gesture or a value.
struct SentParamEvent
{
    uint16_t type;
    clap_id id;
    double value;
};

// Our own CLAP host with a window: one plug-in instance whose editor is
// embedded in a top-level X11 window through the plug-in's gui extension, with
// the plug-in's descriptors and timers run by the host's poll loop. Everything
// runs on the thread that created it, as on a host's main thread; while the
// host is processing, every turn of the loop processes one block of silence,
// as an audio thread would between the main thread's work.
class ClapGuiHost
{
public:
    static std::unique_ptr<ClapGuiHost> create (const ClapModule& module, const std::string& pluginId,
                                                std::string& error, GuiHostFeatures features = {});
    ~ClapGuiHost();

    ClapPluginHost& plugin() noexcept                       { return *instance; }

    // Destroys the plug-in instance, by default closing its editor first as a
    // host should; the window and the loop stay.
    void destroyPlugin (bool closeEditorFirst = true);
    const clap_plugin_gui* gui() const noexcept             { return guiExtension; }
    HostEventLoop& eventLoop() noexcept                     { return loop; }

    // The window, once the editor was opened the first time; it stays for the
    // next editor.
    X11HostWindow* window() noexcept                        { return hostWindow.get(); }

    // create, set_scale (when scale is given), get_size, the window at that
    // size, set_parent and show, as a host opens an editor.
    bool openEditor (std::string& error, std::optional<double> scale = std::nullopt);
    void closeEditor();
    bool editorIsOpen() const noexcept                      { return editorOpen; }

    // Turns of the loop: for a time, or until done() or the time is up.
    void run (int milliseconds);
    bool runUntil (const std::function<bool()>& done, int timeoutMilliseconds);

    // One turn: waits at most maxWaitMs for a descriptor or timer, then serves
    // them, the editor's size, the main-thread callback and, when the loop
    // processes, one block or a flush.
    void turn (int maxWaitMs);

    // False when the host's own audio thread processes and flushes the
    // instance; the loop then leaves both alone.
    bool processesOnLoop = true;

    // Host automation: the value goes with the next block while processing,
    // otherwise through a flush of the params extension.
    void automate (clap_id id, double value);

    bool startProcessing (double sampleRate = 48000.0, uint32_t blockSize = 256);
    void stopProcessing();

    // What the plug-in did to the host.
    std::vector<std::pair<uint32_t, uint32_t>> resizeRequests;
    std::vector<SentParamEvent> sentParamEvents;
    int setSizeRefusals = 0;

    // Whether the host lets the plug-in resize its window.
    bool acceptResizeRequests = true;

    // Resize requests and parameter events are also printed.
    bool echo = false;

    ClapGuiHost (const ClapGuiHost&) = delete;
    ClapGuiHost& operator= (const ClapGuiHost&) = delete;

private:
    explicit ClapGuiHost (GuiHostFeatures features);

    void collectSentEvents();
    bool requestResize (uint32_t width, uint32_t height);

    struct Callbacks;

    GuiHostFeatures features;

    // The loop outlives the instance: a plug-in destroyed with its editor open
    // still unregisters its descriptors and timers.
    HostEventLoop loop;
    std::unique_ptr<X11HostWindow> hostWindow;
    std::unique_ptr<ClapPluginHost> instance;

    const clap_plugin_gui* guiExtension = nullptr;
    const clap_plugin_posix_fd_support* fdSupport = nullptr;
    const clap_plugin_timer_support* timerSupport = nullptr;

    bool editorOpen = false;
    int flushRequestsServed = 0;
    bool automationPending = false;
    std::optional<std::pair<uint32_t, uint32_t>> sizeToConfirm;
    uint32_t blockFrames = 256;
    std::vector<float> silence;
};
}
