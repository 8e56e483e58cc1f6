#pragma once

#include "ClapAbi.h"
#include "ClapEventList.h"
#include "ClapModule.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace solvane::host
{
// Which of the host's extensions the plug-in may find; a plug-in must work
// with any of them missing.
struct HostFeatures
{
    bool params = true;
    bool threadCheck = true;
    bool log = true;
    bool presetLoad = true;     // the host side of preset-load (on_error, loaded)
    bool contextMenu = true;    // the host side of context-menu, with can_popup true
    bool tail = true;           // the host side of tail: changed() is counted

    // Further extensions a host built on this one offers (the GUI host's),
    // asked after the ones above; their functions find the context again
    // through ClapPluginHost::extensionContext.
    const void* (*moreExtensions) (void* context, const char* id) = nullptr;
    void* extensionContext = nullptr;
};

struct ParamInfo
{
    clap_id id;
    uint32_t flags;
    std::string name;
    double minValue, maxValue, defaultValue;
};

// A context-menu item as a menu builder received it.
struct MenuItem
{
    clap_context_menu_item_kind_t kind;
    std::string label;
    clap_id actionId;
    bool enabled;
};

// One plug-in instance in our own CLAP host: created from a loaded module,
// initialised, then driven through its lifecycle, parameters, state and audio
// the way a DAW drives it. The host runs everything on the thread that created
// it, and reports "audio thread" while a call of the audio thread is under way.
class ClapPluginHost
{
public:
    static std::unique_ptr<ClapPluginHost> create (const ClapModule& module, const std::string& pluginId,
                                                   std::string& error, HostFeatures features = {});
    static std::unique_ptr<ClapPluginHost> create (const clap_plugin_factory& factory, const std::string& pluginId,
                                                   std::string& error, HostFeatures features = {});

    // Stops, deactivates and destroys the plug-in.
    ~ClapPluginHost();

    const clap_plugin& plugin() const noexcept                  { return *instance; }

    // The context given in HostFeatures, for a host pointer the plug-in passes.
    static void* extensionContext (const clap_host* host);

    bool isProcessing() const noexcept                          { return processing; }

    template <typename Extension>
    const Extension* extension (const char* id) const
    {
        return static_cast<const Extension*> (instance->get_extension (instance, id));
    }

    //==============================================================================
    bool activate (double sampleRate, uint32_t maxFrames);
    void deactivate();
    bool startProcessing();
    void stopProcessing();

    // Chooses the ports configuration whose main input and output have this many
    // channels; false when the plug-in offers none.
    bool selectPortsConfig (uint32_t channels);
    uint32_t mainOutputChannels() const;

    //==============================================================================
    // The events for the next process or flush call, and those the plug-in sent
    // in the last one.
    ClapEventList& inputEvents() noexcept                       { return inEvents; }
    const ClapEventList& outputEvents() const noexcept          { return outEvents; }

    // One block. Out of place with separate input and output channels, in place
    // when they are the same; no input at all when input is null. Allocates nothing.
    clap_process_status process (float* const* input, float* const* output, uint32_t channels, uint32_t frames,
                                 const clap_event_transport* transport = nullptr);
    clap_process_status process (double* const* input, double* const* output, uint32_t channels, uint32_t frames,
                                 const clap_event_transport* transport = nullptr);

    // The input's constant mask for the next process calls (bit c: every sample
    // of channel c equals its first), and the output's as the plug-in set it
    // in the last one.
    uint64_t inputConstantMask = 0;
    uint64_t outputConstantMask() const noexcept               { return lastOutputConstantMask; }

    // The host stops calling for a while, as after a sleep: its steady clock
    // runs on by that many frames before the next block.
    void skipFrames (uint32_t frames) noexcept                  { steadyTime += frames; }

    //==============================================================================
    std::vector<ParamInfo> params() const;
    std::optional<double> paramValue (clap_id id) const;
    std::optional<std::string> valueToText (clap_id id, double value) const;
    std::optional<double> textToValue (clap_id id, const std::string& text) const;

    // Sends the queued input events through the params extension's flush.
    void flushParams();

    //==============================================================================
    // The stream moves at most maxBytesPerCall bytes per call, as a host's may.
    std::optional<std::vector<uint8_t>> saveState (size_t maxBytesPerCall = SIZE_MAX) const;
    bool loadState (const std::vector<uint8_t>& data, size_t maxBytesPerCall = SIZE_MAX);

    //==============================================================================
    // Preset-load: asks the plug-in for a preset; what it then tells the host
    // (loaded, or on_error) is kept in presetLoadReports.
    bool loadPreset (uint32_t locationKind, const char* location, const char* loadKey);

    struct PresetLoadReport
    {
        bool failed;
        uint32_t locationKind;
        std::string location, loadKey, message;
    };

    std::vector<PresetLoadReport> presetLoadReports;

    //==============================================================================
    // Context menus: the plug-in's own entries for a target, and performing one.
    std::vector<MenuItem> pluginMenuItems (const clap_context_menu_target& target) const;
    bool performPluginMenuAction (const clap_context_menu_target& target, clap_id actionId);

    // Every popup the plug-in asked the host for, with the entries the plug-in
    // added when the host let it populate the menu.
    struct MenuPopup
    {
        clap_context_menu_target target;
        int32_t screen, x, y;
        std::vector<MenuItem> pluginItems;
    };

    std::vector<MenuPopup> menuPopups;

    //==============================================================================
    // Param-indication: what a host tells the plug-in about its controller
    // mappings and automation (main thread). False without the extension.
    bool indicateMapping (clap_id id, bool mapped, const clap_color* colour, const char* label);
    bool indicateAutomation (clap_id id, uint32_t state, const clap_color* colour);

    //==============================================================================
    // Calls on_main_thread if the plug-in asked for a callback since the last one.
    void runMainThreadCallback();

    // What the plug-in asked of the host.
    std::atomic<int> paramRescans { 0 };
    std::atomic<uint32_t> lastRescanFlags { 0 };
    std::atomic<int> flushRequests { 0 };
    std::atomic<int> callbackRequests { 0 };
    std::atomic<int> tailChanges { 0 };
    std::vector<std::string> logMessages() const;

    // Log messages also go to stderr.
    bool echoLog = false;

    ClapPluginHost (const ClapPluginHost&) = delete;
    ClapPluginHost& operator= (const ClapPluginHost&) = delete;

private:
    explicit ClapPluginHost (HostFeatures features);

    template <typename Sample>
    clap_process_status processBlock (Sample* const* input, Sample* const* output, uint32_t channels, uint32_t frames,
                                      const clap_event_transport* transport);

    struct Callbacks;

    HostFeatures features;
    std::thread::id mainThread;
    clap_host host {};
    const clap_plugin* instance = nullptr;
    bool active = false;
    bool processing = false;
    int64_t steadyTime = 0;
    uint64_t lastOutputConstantMask = 0;
    ClapEventList inEvents;
    ClapEventList outEvents;
    std::atomic<bool> callbackPending { false };

    mutable std::mutex logLock;
    std::vector<std::string> log;
};
}
