/*
 * Runs one CLAP plug-in instance for the render tool and tests. The clap_host structure carries
 * this object as host_data. Callbacks answers the plug-in's calls into the host by counting
 * requests and recording logs, preset reports and menu popups on the host object. The public
 * methods wrap the plug-in's own extensions. The intended order is create, then activate,
 * startProcessing and process for each block; the destructor stops processing, deactivates and
 * destroys the instance. Events queued in inEvents go out with the next process or flushParams
 * call and are then cleared. Thread checks compare against the thread that built the host, plus a
 * thread-local flag raised around calls that CLAP assigns to the audio thread.
 */
#include "ClapPluginHost.h"

#include <algorithm>
#include <cstring>
#include <iostream>
#include <thread>

namespace solvane::host
{
namespace
{
    // True on a thread while it is in a call that CLAP gives to the audio thread.
    thread_local bool inAudioCall = false;

    // Saves the flag's earlier value and restores it, so a nested audio call does not clear the
    // flag for the outer one.
    struct AudioThreadCall
    {
        AudioThreadCall() : previous (inAudioCall)  { inAudioCall = true; }
        ~AudioThreadCall()                          { inAudioCall = previous; }
        bool previous;
    };

    // Each stream callback moves at most maxPerCall bytes, so a plug-in must loop until all its
    // data has been written or read.
    struct VectorWriter
    {
        std::vector<uint8_t>& data;
        size_t maxPerCall;
    };

    struct VectorReader
    {
        const std::vector<uint8_t>& data;
        size_t position;
        size_t maxPerCall;
    };
}

struct ClapPluginHost::Callbacks
{
    static ClapPluginHost& of (const clap_host* h) { return *static_cast<ClapPluginHost*> (h->host_data); }

    // Each built-in extension is offered only when its feature flag is set. Any other id goes to
    // moreExtensions with the caller's context, and a null id gets null.
    static const void* getExtension (const clap_host* h, const char* id)
    {
        if (id == nullptr)
            return nullptr;

        const auto& features = of (h).features;

        if (features.params && std::strcmp (id, CLAP_EXT_PARAMS) == 0)
            return &params;

        if (features.threadCheck && std::strcmp (id, CLAP_EXT_THREAD_CHECK) == 0)
            return &threadCheck;

        if (features.log && std::strcmp (id, CLAP_EXT_LOG) == 0)
            return &logger;

        if (features.presetLoad && std::strcmp (id, CLAP_EXT_PRESET_LOAD) == 0)
            return &presetLoad;

        if (features.contextMenu && std::strcmp (id, CLAP_EXT_CONTEXT_MENU) == 0)
            return &contextMenu;

        if (features.tail && std::strcmp (id, CLAP_EXT_TAIL) == 0)
            return &tail;

        if (features.moreExtensions != nullptr)
            return features.moreExtensions (features.extensionContext, id);

        return nullptr;
    }

    static void requestRestart (const clap_host*) {}
    static void requestProcess (const clap_host*) {}

    // Only counts the request and marks it pending. The plug-in's on_main_thread runs later, when
    // runMainThreadCallback is called.
    static void requestCallback (const clap_host* h)
    {
        auto& self = of (h);
        ++self.callbackRequests;
        self.callbackPending = true;
    }

    static void rescan (const clap_host* h, clap_param_rescan_flags flags)
    {
        ++of (h).paramRescans;
        of (h).lastRescanFlags = flags;
    }

    static void clear (const clap_host*, clap_id, clap_param_clear_flags) {}

    static void tailChanged (const clap_host* h)
    {
        ++of (h).tailChanges;
    }

    static void requestFlush (const clap_host* h)
    {
        ++of (h).flushRequests;
    }

    // This host makes its audio calls on the main thread. During process the answer is therefore
    // "audio thread" and not "main thread", as a plug-in expects.
    static bool isMainThread (const clap_host* h)
    {
        return std::this_thread::get_id() == of (h).mainThread && ! inAudioCall;
    }

    static bool isAudioThread (const clap_host*)
    {
        return inAudioCall;
    }

    // Echoes to stderr before taking the lock. Storing the line needs logLock, which logMessages
    // also takes. The severity is printed as its number.
    static void log (const clap_host* h, clap_log_severity severity, const char* message)
    {
        auto& self = of (h);
        const std::string text = std::to_string (severity) + ": " + (message != nullptr ? message : "");

        if (self.echoLog)
            std::cerr << "plug-in log " << text << '\n';

        std::lock_guard<std::mutex> lock (self.logLock);
        self.log.push_back (text);
    }

    static void presetError (const clap_host* h, uint32_t kind, const char* location, const char* key, int32_t,
                             const char* message)
    {
        // The leading true marks an error report; presetLoaded records false and no message.
        of (h).presetLoadReports.push_back ({ true, kind, text (location), text (key), text (message) });
    }

    static void presetLoaded (const clap_host* h, uint32_t kind, const char* location, const char* key)
    {
        of (h).presetLoadReports.push_back ({ false, kind, text (location), text (key), {} });
    }

    static std::string text (const char* s) { return s != nullptr ? s : ""; }

    // The host's own entries: none. The popup records the request and, as a
    // host building its menu does, lets the plug-in add its entries.
    static bool menuPopulate (const clap_host*, const clap_context_menu_target*, const clap_context_menu_builder*)
    {
        return true;
    }

    static bool menuPerform (const clap_host*, const clap_context_menu_target*, clap_id) { return false; }
    static bool menuCanPopup (const clap_host*) { return true; }

    // Records the target and position together with the items the plug-in adds when asked to
    // populate a menu for that target.
    static bool menuPopup (const clap_host* h, const clap_context_menu_target* target, int32_t screen, int32_t x, int32_t y)
    {
        if (target == nullptr)
            return false;

        auto& self = of (h);
        self.menuPopups.push_back ({ *target, screen, x, y, self.pluginMenuItems (*target) });
        return true;
    }

    // These tables are static, so the pointers that getExtension hands out stay valid for the
    // program's lifetime.
    static constexpr clap_host_params params { rescan, clear, requestFlush };
    static constexpr clap_host_preset_load presetLoad { presetError, presetLoaded };
    static constexpr clap_host_context_menu contextMenu { menuPopulate, menuPerform, menuCanPopup, menuPopup };
    static constexpr clap_host_thread_check threadCheck { isMainThread, isAudioThread };
    static constexpr clap_host_log logger { log };
    static constexpr clap_host_tail tail { tailChanged };
};

// The constructing thread becomes the main thread for isMainThread.
ClapPluginHost::ClapPluginHost (HostFeatures f)
    : features (f), mainThread (std::this_thread::get_id())
{
    host.clap_version = { 1, 2, 7 };
    host.host_data = this;
    host.name = "solvane-render";
    host.vendor = "Orbelline Machines";
    host.url = "";
    host.version = "1.0";
    host.get_extension = Callbacks::getExtension;
    host.request_restart = Callbacks::requestRestart;
    host.request_process = Callbacks::requestProcess;
    host.request_callback = Callbacks::requestCallback;
}

void* ClapPluginHost::extensionContext (const clap_host* h)
{
    return h != nullptr ? Callbacks::of (h).features.extensionContext : nullptr;
}

std::unique_ptr<ClapPluginHost> ClapPluginHost::create (const ClapModule& module, const std::string& pluginId,
                                                        std::string& error, HostFeatures features)
{
    // On failure the error is prefixed with the module's path.
    auto self = create (module.factory(), pluginId, error, features);

    if (self == nullptr)
        error = module.path() + ": " + error;

    return self;
}

std::unique_ptr<ClapPluginHost> ClapPluginHost::create (const clap_plugin_factory& factory, const std::string& pluginId,
                                                        std::string& error, HostFeatures features)
{
    std::unique_ptr<ClapPluginHost> self (new ClapPluginHost (features));
    // The plug-in keeps the address of host, so the host object lives on the heap and is never
    // moved.
    self->instance = factory.create_plugin (&factory, &self->host, pluginId.c_str());

    if (self->instance == nullptr)
    {
        error = "no plug-in with the id " + pluginId;
        return nullptr;
    }

    // If init fails, returning null destroys self. With instance already set, the destructor still
    // calls destroy on it.
    if (! self->instance->init (self->instance))
    {
        error = "the plug-in " + pluginId + " failed to initialise";
        return nullptr;
    }

    return self;
}

ClapPluginHost::~ClapPluginHost()
{
    if (instance == nullptr)
        return;

    // Stops processing before deactivating and deactivates before destroying. Both steps do
    // nothing when already done.
    stopProcessing();
    deactivate();
    instance->destroy (instance);
}

//==============================================================================
bool ClapPluginHost::activate (double sampleRate, uint32_t maxFrames)
{
    if (active)
        return false;

    // The minimum frame count is 1, and maxFrames is passed as the maximum. Calling this while
    // already active fails without calling the plug-in.
    active = instance->activate (instance, sampleRate, 1, maxFrames);
    return active;
}

void ClapPluginHost::deactivate()
{
    if (active)
        instance->deactivate (instance);

    active = false;
}

bool ClapPluginHost::startProcessing()
{
    // Processing can start only when active and not already started.
    if (! active || processing)
        return false;

    AudioThreadCall audioThread;
    processing = instance->start_processing (instance);
    return processing;
}

void ClapPluginHost::stopProcessing()
{
    if (! processing)
        return;

    AudioThreadCall audioThread;
    instance->stop_processing (instance);
    processing = false;
}

// Selects the first configuration whose main input and main output both have the requested channel
// count. It returns false when there is no such configuration or no extension.
bool ClapPluginHost::selectPortsConfig (uint32_t channels)
{
    const auto* configs = extension<clap_plugin_audio_ports_config> (CLAP_EXT_AUDIO_PORTS_CONFIG);

    if (configs == nullptr)
        return false;

    for (uint32_t i = 0; i < configs->count (instance); ++i)
    {
        clap_audio_ports_config config {};

        if (configs->get (instance, i, &config) && config.main_input_channel_count == channels
            && config.main_output_channel_count == channels)
            return configs->select (instance, config.id);
    }

    return false;
}

// Reports the channel count of output port 0, or 0 when the plug-in has no ports extension or no
// output port.
uint32_t ClapPluginHost::mainOutputChannels() const
{
    const auto* ports = extension<clap_plugin_audio_ports> (CLAP_EXT_AUDIO_PORTS);
    clap_audio_port_info info {};

    if (ports == nullptr || ports->count (instance, false) < 1 || ! ports->get (instance, 0, false, &info))
        return 0;

    return info.channel_count;
}

//==============================================================================
template <typename Sample>
clap_process_status ClapPluginHost::processBlock (Sample* const* input, Sample* const* output, uint32_t channels,
                                                  uint32_t frames, const clap_event_transport* transport)
{
    clap_audio_buffer inBuffer {};
    clap_audio_buffer outBuffer {};

    // The template chooses the 32-bit or 64-bit buffer fields at compile time.
    if constexpr (std::is_same_v<Sample, float>)
    {
        inBuffer.data32 = const_cast<float**> (input);
        outBuffer.data32 = const_cast<float**> (output);
    }
    else
    {
        inBuffer.data64 = const_cast<double**> (input);
        outBuffer.data64 = const_cast<double**> (output);
    }

    inBuffer.channel_count = channels;
    inBuffer.constant_mask = inputConstantMask;
    outBuffer.channel_count = channels;

    clap_process block {};
    block.steady_time = steadyTime;
    block.frames_count = frames;
    block.transport = transport;
    // A null input sends no input buffer at all, rather than an empty one.
    block.audio_inputs = input != nullptr ? &inBuffer : nullptr;
    block.audio_inputs_count = input != nullptr ? 1 : 0;
    block.audio_outputs = &outBuffer;
    block.audio_outputs_count = 1;
    block.in_events = inEvents.input();
    block.out_events = outEvents.output();

    // Cleared before the call, so that after it outEvents holds only what this block pushed.
    outEvents.clear();

    clap_process_status status;

    {
        AudioThreadCall audioThread;
        status = instance->process (instance, &block);
    }

    // Clearing afterwards delivers each queued event exactly once. An event added after this point
    // waits for the next block.
    inEvents.clear();
    lastOutputConstantMask = outBuffer.constant_mask;
    // Two blocks of 512 frames give steady times of 0 and then 512.
    steadyTime += frames;
    return status;
}

clap_process_status ClapPluginHost::process (float* const* input, float* const* output, uint32_t channels,
                                             uint32_t frames, const clap_event_transport* transport)
{
    return processBlock (input, output, channels, frames, transport);
}

clap_process_status ClapPluginHost::process (double* const* input, double* const* output, uint32_t channels,
                                             uint32_t frames, const clap_event_transport* transport)
{
    return processBlock (input, output, channels, frames, transport);
}

//==============================================================================
std::vector<ParamInfo> ClapPluginHost::params() const
{
    std::vector<ParamInfo> result;
    const auto* ext = extension<clap_plugin_params> (CLAP_EXT_PARAMS);

    if (ext == nullptr)
        return result;

    // Entries whose get_info fails are skipped, so a position in the result need not equal the
    // plug-in's parameter index.
    for (uint32_t i = 0; i < ext->count (instance); ++i)
    {
        clap_param_info info {};

        if (ext->get_info (instance, i, &info))
            result.push_back ({ info.id, info.flags, std::string (info.name, strnlen (info.name, sizeof (info.name))),
                                info.min_value, info.max_value, info.default_value });
    }

    return result;
}

std::optional<double> ClapPluginHost::paramValue (clap_id id) const
{
    const auto* ext = extension<clap_plugin_params> (CLAP_EXT_PARAMS);
    double value = 0.0;

    if (ext == nullptr || ! ext->get_value (instance, id, &value))
        return std::nullopt;

    return value;
}

std::optional<std::string> ClapPluginHost::valueToText (clap_id id, double value) const
{
    const auto* ext = extension<clap_plugin_params> (CLAP_EXT_PARAMS);
    char text[CLAP_NAME_SIZE] {};

    if (ext == nullptr || ! ext->value_to_text (instance, id, value, text, sizeof (text)))
        return std::nullopt;

    return std::string (text, strnlen (text, sizeof (text)));
}

std::optional<double> ClapPluginHost::textToValue (clap_id id, const std::string& text) const
{
    const auto* ext = extension<clap_plugin_params> (CLAP_EXT_PARAMS);
    double value = 0.0;

    if (ext == nullptr || ! ext->text_to_value (instance, id, text.c_str(), &value))
        return std::nullopt;

    return value;
}

void ClapPluginHost::flushParams()
{
    const auto* ext = extension<clap_plugin_params> (CLAP_EXT_PARAMS);

    if (ext == nullptr)
        return;

    outEvents.clear();

    // While active, the flush counts as an audio-thread call; otherwise it runs as a main-thread
    // call. In both cases, events queued in inEvents are consumed.
    if (active)
    {
        AudioThreadCall audioThread;
        ext->flush (instance, inEvents.input(), outEvents.output());
    }
    else
    {
        ext->flush (instance, inEvents.input(), outEvents.output());
    }

    inEvents.clear();
}

//==============================================================================
std::optional<std::vector<uint8_t>> ClapPluginHost::saveState (size_t maxBytesPerCall) const
{
    const auto* ext = extension<clap_plugin_state> (CLAP_EXT_STATE);

    if (ext == nullptr)
        return std::nullopt;

    std::vector<uint8_t> data;
    // A minimum of 1 byte keeps a zero limit from making every write return 0.
    VectorWriter writer { data, std::max<size_t> (1, maxBytesPerCall) };

    clap_ostream stream {};
    stream.ctx = &writer;
    stream.write = [] (const clap_ostream* s, const void* buffer, uint64_t size) -> int64_t
    {
        auto& w = *static_cast<VectorWriter*> (s->ctx);
        const auto n = (size_t) std::min<uint64_t> (size, w.maxPerCall);
        const auto* bytes = static_cast<const uint8_t*> (buffer);
        w.data.insert (w.data.end(), bytes, bytes + n);
        return (int64_t) n;
    };

    // On failure, whatever was written so far is discarded.
    if (! ext->save (instance, &stream))
        return std::nullopt;

    return data;
}

bool ClapPluginHost::loadState (const std::vector<uint8_t>& data, size_t maxBytesPerCall)
{
    const auto* ext = extension<clap_plugin_state> (CLAP_EXT_STATE);

    if (ext == nullptr)
        return false;

    VectorReader reader { data, 0, std::max<size_t> (1, maxBytesPerCall) };

    clap_istream stream {};
    stream.ctx = &reader;
    stream.read = [] (const clap_istream* s, void* buffer, uint64_t size) -> int64_t
    {
        auto& r = *static_cast<VectorReader*> (s->ctx);
        // Returns 0 at the end of the data. Ten bytes read with maxPerCall 4 and requests of 100
        // come back as 4, 4, 2, then 0.
        const auto n = (size_t) std::min<uint64_t> ({ size, r.maxPerCall, r.data.size() - r.position });
        if (n > 0)
            std::memcpy (buffer, r.data.data() + r.position, n);

        r.position += n;
        return (int64_t) n;
    };

    return ext->load (instance, &stream);
}

//==============================================================================
bool ClapPluginHost::loadPreset (uint32_t locationKind, const char* location, const char* loadKey)
{
    const auto* ext = extension<clap_plugin_preset_load> (CLAP_EXT_PRESET_LOAD);
    return ext != nullptr && ext->from_location (instance, locationKind, location, loadKey);
}

namespace
{
    // Records every item the plug-in adds, including separators and submenu markers. Label, action
    // id and enabled state are filled in only for entries and check entries; all other kinds keep
    // an empty label and CLAP_INVALID_ID.
    struct MenuCollector
    {
        std::vector<MenuItem> items;

        static bool add (const clap_context_menu_builder* b, clap_context_menu_item_kind_t kind, const void* data)
        {
            auto& self = *static_cast<MenuCollector*> (b->ctx);
            MenuItem item { kind, {}, CLAP_INVALID_ID, true };

            if (kind == CLAP_CONTEXT_MENU_ITEM_ENTRY && data != nullptr)
            {
                const auto* entry = static_cast<const clap_context_menu_entry*> (data);
                item = { kind, entry->label != nullptr ? entry->label : "", entry->action_id, entry->is_enabled };
            }
            else if (kind == CLAP_CONTEXT_MENU_ITEM_CHECK_ENTRY && data != nullptr)
            {
                const auto* entry = static_cast<const clap_context_menu_check_entry*> (data);
                item = { kind, entry->label != nullptr ? entry->label : "", entry->action_id, entry->is_enabled };
            }

            self.items.push_back (item);
            return true;
        }

        static bool supports (const clap_context_menu_builder*, clap_context_menu_item_kind_t kind)
        {
            // Accepts each kind whose value is not above CLAP_CONTEXT_MENU_ITEM_TITLE.
            return kind <= CLAP_CONTEXT_MENU_ITEM_TITLE;
        }
    };
}

std::vector<MenuItem> ClapPluginHost::pluginMenuItems (const clap_context_menu_target& target) const
{
    const auto* ext = extension<clap_plugin_context_menu> (CLAP_EXT_CONTEXT_MENU);
    MenuCollector collector;
    // The builder points at a local collector. It is valid only during populate, which is why the
    // items are copied out afterwards.
    const clap_context_menu_builder builder { &collector, MenuCollector::add, MenuCollector::supports };

    if (ext != nullptr)
        ext->populate (instance, &target, &builder);

    return collector.items;
}

bool ClapPluginHost::performPluginMenuAction (const clap_context_menu_target& target, clap_id actionId)
{
    const auto* ext = extension<clap_plugin_context_menu> (CLAP_EXT_CONTEXT_MENU);
    return ext != nullptr && ext->perform (instance, &target, actionId);
}

bool ClapPluginHost::indicateMapping (clap_id id, bool mapped, const clap_color* colour, const char* label)
{
    const auto* ext = extension<clap_plugin_param_indication> (CLAP_EXT_PARAM_INDICATION);

    if (ext == nullptr)
        return false;

    // The label is passed as both the mapping's label and its description.
    ext->set_mapping (instance, id, mapped, colour, label, label);
    return true;
}

bool ClapPluginHost::indicateAutomation (clap_id id, uint32_t state, const clap_color* colour)
{
    const auto* ext = extension<clap_plugin_param_indication> (CLAP_EXT_PARAM_INDICATION);

    if (ext == nullptr)
        return false;

    ext->set_automation (instance, id, state, colour);
    return true;
}

//==============================================================================
void ClapPluginHost::runMainThreadCallback()
{
    // exchange(false) turns several requests made before one run into a single on_main_thread
    // call. callbackRequests still counts each request.
    if (callbackPending.exchange (false))
        instance->on_main_thread (instance);
}

std::vector<std::string> ClapPluginHost::logMessages() const
{
    // Returns a copy taken under the lock, so a log call arriving at the same time cannot change
    // it.
    std::lock_guard<std::mutex> lock (logLock);
    return log;
}
}
