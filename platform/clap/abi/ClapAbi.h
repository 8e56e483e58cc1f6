/*
 * Mirrors CLAP's C interface as plain structs of data and function pointers, so each layout must
 * match the C headers byte for byte. The plug-in fills the plug-in-side tables (clap_plugin and
 * the clap_plugin_* extensions), and the host calls them with the clap_plugin pointer. Host-side
 * tables (clap_host and clap_host_*) go the other way. Each of these tables is fetched by its id
 * string through get_extension. Each _COMPAT id is the draft spelling of an extension or factory
 * that older hosts may still ask for.
 */
#pragma once

// Our own declarations of the part of the CLAP binary interface that the
// plug-in and our own hosts use, for x86-64. Every struct here is checked
// member by member (offset and size) against the ABI tables by
// tests/clap/ClapAbiTests.cpp, and every constant against the constant table;
// the test also fails when a struct or constant is added here without a check.

#include <cstddef>
#include <cstdint>

//==============================================================================
// Scalar types

using clap_id = uint32_t;
using clap_process_status = int32_t;
using clap_beattime = int64_t;
using clap_sectime = int64_t;
using clap_log_severity = int32_t;
using clap_param_info_flags = uint32_t;
using clap_param_rescan_flags = uint32_t;
using clap_param_clear_flags = uint32_t;
using clap_posix_fd_flags_t = uint32_t;
using clap_timestamp = uint64_t;
using clap_context_menu_item_kind_t = uint32_t;

// Native window handles: an X11 window id, and pointers for the other systems.
using clap_xwnd = unsigned long;
using clap_hwnd = void*;
using clap_nsview = void*;

//==============================================================================
// Constants

inline constexpr clap_id CLAP_INVALID_ID = 0xffffffffu;
// Fixed size of every name field, terminator included, so a name holds at most 255 bytes.
inline constexpr uint32_t CLAP_NAME_SIZE = 256;
// Size of the module path in clap_param_info, terminator included.
inline constexpr uint32_t CLAP_PATH_SIZE = 1024;

// Beat positions are fixed point with 31 fraction bits: 1.5 beats is 1.5 × 2^31 = 3,221,225,472,
// which needs the 64-bit type.
inline constexpr int64_t CLAP_BEATTIME_FACTOR = int64_t (1) << 31;
// Seconds use the same scale: 2 s is 4,294,967,296.
inline constexpr int64_t CLAP_SECTIME_FACTOR = int64_t (1) << 31;

// Factory ids are what clap_plugin_entry.get_factory is asked for.
inline constexpr char CLAP_PLUGIN_FACTORY_ID[] = "clap.plugin-factory";
inline constexpr char CLAP_PRESET_DISCOVERY_FACTORY_ID[] = "clap.preset-discovery-factory/2";
// The draft id of the same factory, for hosts that still ask by the older name.
inline constexpr char CLAP_PRESET_DISCOVERY_FACTORY_ID_COMPAT[] = "clap.preset-discovery-factory/draft-2";

inline constexpr char CLAP_PLUGIN_FEATURE_AUDIO_EFFECT[] = "audio-effect";

// Extension ids, passed to clap_plugin.get_extension or clap_host.get_extension; a null answer
// means the other side lacks the extension.
inline constexpr char CLAP_EXT_AUDIO_PORTS[] = "clap.audio-ports";
inline constexpr char CLAP_EXT_AUDIO_PORTS_CONFIG[] = "clap.audio-ports-config";
inline constexpr char CLAP_EXT_PARAMS[] = "clap.params";
inline constexpr char CLAP_EXT_STATE[] = "clap.state";
inline constexpr char CLAP_EXT_LATENCY[] = "clap.latency";
inline constexpr char CLAP_EXT_TAIL[] = "clap.tail";
inline constexpr char CLAP_EXT_NOTE_PORTS[] = "clap.note-ports";
inline constexpr char CLAP_EXT_THREAD_CHECK[] = "clap.thread-check";
inline constexpr char CLAP_EXT_LOG[] = "clap.log";
inline constexpr char CLAP_EXT_GUI[] = "clap.gui";
inline constexpr char CLAP_EXT_POSIX_FD_SUPPORT[] = "clap.posix-fd-support";
inline constexpr char CLAP_EXT_TIMER_SUPPORT[] = "clap.timer-support";
// Versioned ids end in their interface revision, and each is paired with the _COMPAT spelling of
// the draft it grew from.
inline constexpr char CLAP_EXT_PRESET_LOAD[] = "clap.preset-load/2";
inline constexpr char CLAP_EXT_PRESET_LOAD_COMPAT[] = "clap.preset-load.draft/2";
inline constexpr char CLAP_EXT_REMOTE_CONTROLS[] = "clap.remote-controls/2";
inline constexpr char CLAP_EXT_REMOTE_CONTROLS_COMPAT[] = "clap.remote-controls.draft/2";
inline constexpr char CLAP_EXT_CONTEXT_MENU[] = "clap.context-menu/1";
inline constexpr char CLAP_EXT_CONTEXT_MENU_COMPAT[] = "clap.context-menu.draft/0";
inline constexpr char CLAP_EXT_PARAM_INDICATION[] = "clap.param-indication/4";
inline constexpr char CLAP_EXT_PARAM_INDICATION_COMPAT[] = "clap.param-indication.draft/4";
inline constexpr char CLAP_EXT_AUDIO_PORTS_ACTIVATION[] = "clap.audio-ports-activation/2";
inline constexpr char CLAP_EXT_AUDIO_PORTS_ACTIVATION_COMPAT[] = "clap.audio-ports-activation/draft-2";
inline constexpr char CLAP_EXT_CONFIGURABLE_AUDIO_PORTS[] = "clap.configurable-audio-ports/1";
inline constexpr char CLAP_EXT_CONFIGURABLE_AUDIO_PORTS_COMPAT[] = "clap.configurable-audio-ports.draft1";

// Values of clap_window.api, which also choose the member of its union that holds the handle.
inline constexpr char CLAP_WINDOW_API_X11[] = "x11";
inline constexpr char CLAP_WINDOW_API_WIN32[] = "win32";
inline constexpr char CLAP_WINDOW_API_COCOA[] = "cocoa";

// Bit flags that combine: a descriptor watched for reading and errors is READ | ERROR = 5.
inline constexpr clap_posix_fd_flags_t CLAP_POSIX_FD_READ = 1u << 0;
inline constexpr clap_posix_fd_flags_t CLAP_POSIX_FD_WRITE = 1u << 1;
inline constexpr clap_posix_fd_flags_t CLAP_POSIX_FD_ERROR = 1u << 2;

inline constexpr char CLAP_PORT_MONO[] = "mono";
inline constexpr char CLAP_PORT_STEREO[] = "stereo";

// Returned by process: ERROR reports a failed block, CONTINUE asks to keep processing,
// CONTINUE_IF_NOT_QUIET and TAIL let the host stop once the output is silent or the tail has
// played, and SLEEP lets it stop until new input or events arrive.
inline constexpr clap_process_status CLAP_PROCESS_ERROR = 0;
inline constexpr clap_process_status CLAP_PROCESS_CONTINUE = 1;
inline constexpr clap_process_status CLAP_PROCESS_CONTINUE_IF_NOT_QUIET = 2;
inline constexpr clap_process_status CLAP_PROCESS_TAIL = 3;
inline constexpr clap_process_status CLAP_PROCESS_SLEEP = 4;

// Events in this space use the core types below; an event with another space id is not one of
// them.
inline constexpr uint16_t CLAP_CORE_EVENT_SPACE_ID = 0;

// clap_event_header.type values within the core space; each names the struct the event really is.
inline constexpr uint16_t CLAP_EVENT_PARAM_VALUE = 5;
inline constexpr uint16_t CLAP_EVENT_PARAM_MOD = 6;
inline constexpr uint16_t CLAP_EVENT_PARAM_GESTURE_BEGIN = 7;
inline constexpr uint16_t CLAP_EVENT_PARAM_GESTURE_END = 8;
inline constexpr uint16_t CLAP_EVENT_TRANSPORT = 9;

// Bits of clap_event_transport.flags; a field holds a value only when its HAS_ bit is set.
inline constexpr uint32_t CLAP_TRANSPORT_HAS_TEMPO = 1u << 0;
inline constexpr uint32_t CLAP_TRANSPORT_HAS_BEATS_TIMELINE = 1u << 1;
inline constexpr uint32_t CLAP_TRANSPORT_HAS_SECONDS_TIMELINE = 1u << 2;
inline constexpr uint32_t CLAP_TRANSPORT_HAS_TIME_SIGNATURE = 1u << 3;
inline constexpr uint32_t CLAP_TRANSPORT_IS_PLAYING = 1u << 4;
inline constexpr uint32_t CLAP_TRANSPORT_IS_RECORDING = 1u << 5;
inline constexpr uint32_t CLAP_TRANSPORT_IS_LOOP_ACTIVE = 1u << 6;

inline constexpr uint32_t CLAP_AUDIO_PORT_IS_MAIN = 1u << 0;
inline constexpr uint32_t CLAP_AUDIO_PORT_SUPPORTS_64BITS = 1u << 1;

// Bits of clap_param_info.flags, which are not consecutive: a stepped, automatable parameter is 1
// | 32 = 33, and adding modulation makes 1,057.
inline constexpr clap_param_info_flags CLAP_PARAM_IS_STEPPED = 1u << 0;
inline constexpr clap_param_info_flags CLAP_PARAM_IS_AUTOMATABLE = 1u << 5;
inline constexpr clap_param_info_flags CLAP_PARAM_IS_MODULATABLE = 1u << 10;

// Passed to clap_host_params.rescan when only the values changed, not the list of parameters.
inline constexpr clap_param_rescan_flags CLAP_PARAM_RESCAN_VALUES = 1u << 0;

// Bits of clap_note_port_info.supported_dialects; preferred_dialect holds one of them.
inline constexpr uint32_t CLAP_NOTE_DIALECT_CLAP = 1u << 0;
inline constexpr uint32_t CLAP_NOTE_DIALECT_MIDI = 1u << 1;

// Severity of a log message about a host that broke a rule of the interface.
inline constexpr clap_log_severity CLAP_LOG_HOST_MISBEHAVING = 5;

// Location kinds are plain values, not bits; the content flags below are bits and may be combined.
inline constexpr uint32_t CLAP_PRESET_DISCOVERY_LOCATION_FILE = 0;
inline constexpr uint32_t CLAP_PRESET_DISCOVERY_LOCATION_PLUGIN = 1;
inline constexpr uint32_t CLAP_PRESET_DISCOVERY_IS_FACTORY_CONTENT = 1u << 0;
inline constexpr uint32_t CLAP_PRESET_DISCOVERY_IS_USER_CONTENT = 1u << 1;

// Each remote-controls page has exactly this many slots.
inline constexpr uint32_t CLAP_REMOTE_CONTROLS_COUNT = 8;

// A GLOBAL target has no parameter; a PARAM target's id is a parameter id.
inline constexpr uint32_t CLAP_CONTEXT_MENU_TARGET_KIND_GLOBAL = 0;
inline constexpr uint32_t CLAP_CONTEXT_MENU_TARGET_KIND_PARAM = 1;
// Item kinds for clap_context_menu_builder.add_item: ENTRY, CHECK_ENTRY, TITLE and BEGIN_SUBMENU
// take the matching struct below as item data, while SEPARATOR and END_SUBMENU take none.
inline constexpr clap_context_menu_item_kind_t CLAP_CONTEXT_MENU_ITEM_ENTRY = 0;
inline constexpr clap_context_menu_item_kind_t CLAP_CONTEXT_MENU_ITEM_CHECK_ENTRY = 1;
inline constexpr clap_context_menu_item_kind_t CLAP_CONTEXT_MENU_ITEM_SEPARATOR = 2;
inline constexpr clap_context_menu_item_kind_t CLAP_CONTEXT_MENU_ITEM_BEGIN_SUBMENU = 3;
inline constexpr clap_context_menu_item_kind_t CLAP_CONTEXT_MENU_ITEM_END_SUBMENU = 4;
inline constexpr clap_context_menu_item_kind_t CLAP_CONTEXT_MENU_ITEM_TITLE = 5;

// Automation states the host reports through clap_plugin_param_indication.set_automation.
inline constexpr uint32_t CLAP_PARAM_INDICATION_AUTOMATION_NONE = 0;
inline constexpr uint32_t CLAP_PARAM_INDICATION_AUTOMATION_PRESENT = 1;
inline constexpr uint32_t CLAP_PARAM_INDICATION_AUTOMATION_PLAYING = 2;
inline constexpr uint32_t CLAP_PARAM_INDICATION_AUTOMATION_RECORDING = 3;
inline constexpr uint32_t CLAP_PARAM_INDICATION_AUTOMATION_OVERRIDING = 4;

//==============================================================================
// Entry, factory, plug-in and host

struct clap_version
{
    // The interface version that a descriptor, host, entry or indexer declares.
    uint32_t major;
    uint32_t minor;
    uint32_t revision;
};

// Structs name their version member after its type, hence this alias.
using clap_version_t = clap_version;

struct clap_plugin_descriptor
{
    clap_version_t clap_version;
    const char* id;
    const char* name;
    const char* vendor;
    const char* url;
    const char* manual_url;
    const char* support_url;
    const char* version;
    const char* description;
    // A null-terminated array of feature strings such as CLAP_PLUGIN_FEATURE_AUDIO_EFFECT.
    const char* const* features;
};

struct clap_host
{
    clap_version_t clap_version;
    // Belongs to the host; the plug-in only passes the struct back.
    void* host_data;
    const char* name;
    const char* vendor;
    const char* url;
    const char* version;
    // Returns the host's table for an extension id, or null if the host lacks it.
    const void* (*get_extension) (const clap_host* host, const char* extension_id);
    void (*request_restart) (const clap_host* host);
    void (*request_process) (const clap_host* host);
    // Asks for a later clap_plugin.on_main_thread call on the main thread.
    void (*request_callback) (const clap_host* host);
};

struct clap_process;

struct clap_plugin
{
    const clap_plugin_descriptor* desc;
    // Belongs to the plug-in, for finding its own object from the pointer the host passes back.
    void* plugin_data;
    bool (*init) (const clap_plugin* plugin);
    void (*destroy) (const clap_plugin* plugin);
    // The host fixes the sample rate and the bounds on block size here; later process blocks stay
    // within min and max frames.
    bool (*activate) (const clap_plugin* plugin, double sample_rate, uint32_t min_frames_count, uint32_t max_frames_count);
    void (*deactivate) (const clap_plugin* plugin);
    bool (*start_processing) (const clap_plugin* plugin);
    void (*stop_processing) (const clap_plugin* plugin);
    void (*reset) (const clap_plugin* plugin);
    // Called on the audio thread, between start_processing and stop_processing.
    clap_process_status (*process) (const clap_plugin* plugin, const clap_process* process);
    const void* (*get_extension) (const clap_plugin* plugin, const char* id);
    void (*on_main_thread) (const clap_plugin* plugin);
};

struct clap_plugin_factory
{
    uint32_t (*get_plugin_count) (const clap_plugin_factory* factory);
    const clap_plugin_descriptor* (*get_plugin_descriptor) (const clap_plugin_factory* factory, uint32_t index);
    // Null when plugin_id names no plug-in of this factory.
    const clap_plugin* (*create_plugin) (const clap_plugin_factory* factory, const clap_host* host, const char* plugin_id);
};

struct clap_plugin_entry
{
    clap_version_t clap_version;
    // Called once, before get_factory, with the path of the plug-in file; deinit undoes it.
    bool (*init) (const char* plugin_path);
    void (*deinit)();
    const void* (*get_factory) (const char* factory_id);
};

//==============================================================================
// Events

struct clap_event_header
{
    // Size in bytes of the whole event struct, so a reader can skip types it does not know.
    uint32_t size;
    // Frame offset of the event inside the current block, from 0 to frames_count − 1.
    uint32_t time;
    uint16_t space_id;
    uint16_t type;
    uint32_t flags;
};

struct clap_event_param_value
{
    clap_event_header header;
    clap_id param_id;
    void* cookie;
    // note_id, port_index, channel and key narrow the target; −1 in any of them matches all.
    int32_t note_id;
    int16_t port_index;
    int16_t channel;
    int16_t key;
    // The new plain value, within the range the parameter's info gives.
    double value;
};

// A modulation offset for a parameter, added to its value until the next one.
struct clap_event_param_mod
{
    clap_event_header header;
    clap_id param_id;
    void* cookie;
    int32_t note_id;
    int16_t port_index;
    int16_t channel;
    int16_t key;
    double amount;
};

struct clap_event_param_gesture
{
    clap_event_header header;
    // One struct serves both GESTURE_BEGIN and GESTURE_END; the header's type tells them apart.
    clap_id param_id;
};

struct clap_event_transport
{
    clap_event_header header;
    uint32_t flags;
    clap_beattime song_pos_beats;
    clap_sectime song_pos_seconds;
    // Beats per minute; tempo_inc is its change per sample over the block.
    double tempo;
    double tempo_inc;
    clap_beattime loop_start_beats;
    clap_beattime loop_end_beats;
    clap_sectime loop_start_seconds;
    clap_sectime loop_end_seconds;
    clap_beattime bar_start;
    int32_t bar_number;
    // Time signature as numerator over denominator: 6/8 is 6 and 8.
    uint16_t tsig_num;
    uint16_t tsig_denom;
};

struct clap_input_events
{
    void* ctx;
    uint32_t (*size) (const clap_input_events* list);
    // get takes an index below size, and the events come sorted by time.
    const clap_event_header* (*get) (const clap_input_events* list, uint32_t index);
};

struct clap_output_events
{
    void* ctx;
    // False when the host's list cannot take the event, which is then lost.
    bool (*try_push) (const clap_output_events* list, const clap_event_header* event);
};

//==============================================================================
// Processing

struct clap_audio_buffer
{
    // channel_count pointers in data32 or data64, whichever matches the sample format in use.
    float** data32;
    double** data64;
    uint32_t channel_count;
    uint32_t latency;
    // Bit i set means channel i holds one value for the whole block: 0b101 marks channels 0 and 2.
    uint64_t constant_mask;
};

struct clap_process
{
    // A sample counter that never goes back, or −1 when the host has none.
    int64_t steady_time;
    uint32_t frames_count;
    // Null when the host has no transport to report.
    const clap_event_transport* transport;
    // Arrays of audio_inputs_count and audio_outputs_count buffers, one per port in port order.
    const clap_audio_buffer* audio_inputs;
    clap_audio_buffer* audio_outputs;
    uint32_t audio_inputs_count;
    uint32_t audio_outputs_count;
    const clap_input_events* in_events;
    const clap_output_events* out_events;
};

//==============================================================================
// Streams

struct clap_istream
{
    void* ctx;
    // Bytes read, 0 at the end of the stream, -1 on error.
    int64_t (*read) (const clap_istream* stream, void* buffer, uint64_t size);
};

struct clap_ostream
{
    void* ctx;
    // Bytes written, -1 on error.
    int64_t (*write) (const clap_ostream* stream, const void* buffer, uint64_t size);
};

//==============================================================================
// Plug-in extensions

struct clap_audio_port_info
{
    clap_id id;
    char name[CLAP_NAME_SIZE];
    uint32_t flags;
    uint32_t channel_count;
    const char* port_type;
    // Id of the input port whose buffer this output may share for in-place processing, or
    // CLAP_INVALID_ID.
    clap_id in_place_pair;
};

struct clap_plugin_audio_ports
{
    uint32_t (*count) (const clap_plugin* plugin, bool is_input);
    // index runs from 0 to count − 1 for the side that is_input names.
    bool (*get) (const clap_plugin* plugin, uint32_t index, bool is_input, clap_audio_port_info* info);
};

struct clap_audio_ports_config
{
    clap_id id;
    char name[CLAP_NAME_SIZE];
    uint32_t input_port_count;
    uint32_t output_port_count;
    bool has_main_input;
    uint32_t main_input_channel_count;
    const char* main_input_port_type;
    bool has_main_output;
    uint32_t main_output_channel_count;
    const char* main_output_port_type;
};

struct clap_plugin_audio_ports_config
{
    uint32_t (*count) (const clap_plugin* plugin);
    bool (*get) (const clap_plugin* plugin, uint32_t index, clap_audio_ports_config* config);
    // Switches to the configuration with this id, as listed by get.
    bool (*select) (const clap_plugin* plugin, clap_id config_id);
};

struct clap_param_info
{
    clap_id id;
    clap_param_info_flags flags;
    // An opaque value the host hands back in events for this parameter, to speed up the plug-in's
    // lookup.
    void* cookie;
    char name[CLAP_NAME_SIZE];
    // Grouping path for host menus, with levels separated by slashes.
    char module[CLAP_PATH_SIZE];
    double min_value;
    double max_value;
    // min, max and default are plain values, not normalised to 0–1.
    double default_value;
};

struct clap_plugin_params
{
    uint32_t (*count) (const clap_plugin* plugin);
    bool (*get_info) (const clap_plugin* plugin, uint32_t param_index, clap_param_info* param_info);
    bool (*get_value) (const clap_plugin* plugin, clap_id param_id, double* out_value);
    // Writes a null-terminated string of at most out_buffer_capacity bytes, terminator included.
    bool (*value_to_text) (const clap_plugin* plugin, clap_id param_id, double value, char* out_buffer, uint32_t out_buffer_capacity);
    bool (*text_to_value) (const clap_plugin* plugin, clap_id param_id, const char* param_value_text, double* out_value);
    // Handles parameter events outside process, when the plug-in is not processing.
    void (*flush) (const clap_plugin* plugin, const clap_input_events* in, const clap_output_events* out);
};

struct clap_plugin_state
{
    bool (*save) (const clap_plugin* plugin, const clap_ostream* stream);
    bool (*load) (const clap_plugin* plugin, const clap_istream* stream);
};

struct clap_plugin_latency
{
    uint32_t (*get) (const clap_plugin* plugin);
};

struct clap_plugin_tail
{
    // Tail in frames; INT32_MAX means endless.
    uint32_t (*get) (const clap_plugin* plugin);
};

struct clap_note_port_info
{
    clap_id id;
    uint32_t supported_dialects;
    uint32_t preferred_dialect;
    char name[CLAP_NAME_SIZE];
};

struct clap_plugin_note_ports
{
    uint32_t (*count) (const clap_plugin* plugin, bool is_input);
    bool (*get) (const clap_plugin* plugin, uint32_t index, bool is_input, clap_note_port_info* info);
};

// The editor embedded in a host window. Sizes are in the window system's pixels.
struct clap_window
{
    const char* api;

    // Only the member that api names is valid: x11 holds a window id, the others a pointer.
    union
    {
        clap_nsview cocoa;
        void* uikit;
        clap_xwnd x11;
        clap_hwnd win32;
        void* ptr;
    };
};

using clap_window_t = clap_window;

struct clap_gui_resize_hints
{
    bool can_resize_horizontally;
    bool can_resize_vertically;
    // With preserve_aspect_ratio set, sizes keep the ratio aspect_ratio_width :
    // aspect_ratio_height, such as 16 : 9.
    bool preserve_aspect_ratio;
    uint32_t aspect_ratio_width;
    uint32_t aspect_ratio_height;
};

using clap_gui_resize_hints_t = clap_gui_resize_hints;

struct clap_plugin_gui
{
    bool (*is_api_supported) (const clap_plugin* plugin, const char* api, bool is_floating);
    bool (*get_preferred_api) (const clap_plugin* plugin, const char** api, bool* is_floating);
    // create comes first and destroy last; the calls between them act on the GUI that create made.
    bool (*create) (const clap_plugin* plugin, const char* api, bool is_floating);
    void (*destroy) (const clap_plugin* plugin);
    bool (*set_scale) (const clap_plugin* plugin, double scale);
    bool (*get_size) (const clap_plugin* plugin, uint32_t* width, uint32_t* height);
    bool (*can_resize) (const clap_plugin* plugin);
    bool (*get_resize_hints) (const clap_plugin* plugin, clap_gui_resize_hints_t* hints);
    // Rounds a size the host proposes to the nearest size the plug-in accepts, writing it back.
    bool (*adjust_size) (const clap_plugin* plugin, uint32_t* width, uint32_t* height);
    bool (*set_size) (const clap_plugin* plugin, uint32_t width, uint32_t height);
    bool (*set_parent) (const clap_plugin* plugin, const clap_window_t* window);
    bool (*set_transient) (const clap_plugin* plugin, const clap_window_t* window);
    void (*suggest_title) (const clap_plugin* plugin, const char* title);
    bool (*show) (const clap_plugin* plugin);
    bool (*hide) (const clap_plugin* plugin);
};

// The plug-in's side of running its event loop in the host's: the host calls
// back when a registered descriptor is ready or a registered timer fires.
struct clap_plugin_posix_fd_support
{
    // flags tells which of READ, WRITE or ERROR the descriptor is ready for.
    void (*on_fd) (const clap_plugin* plugin, int fd, clap_posix_fd_flags_t flags);
};

struct clap_plugin_timer_support
{
    // The id that register_timer gave back.
    void (*on_timer) (const clap_plugin* plugin, clap_id timer_id);
};

//==============================================================================
// Host extensions

struct clap_host_params
{
    void (*rescan) (const clap_host* host, clap_param_rescan_flags flags);
    void (*clear) (const clap_host* host, clap_id param_id, clap_param_clear_flags flags);
    // Asks the host to call clap_plugin_params.flush, or process, so changes made outside
    // processing reach it.
    void (*request_flush) (const clap_host* host);
};

struct clap_host_thread_check
{
    bool (*is_main_thread) (const clap_host* host);
    // Lets the plug-in check which thread a call came from.
    bool (*is_audio_thread) (const clap_host* host);
};

// The plug-in tells the host that its tail length changed (audio thread).
struct clap_host_tail
{
    void (*changed) (const clap_host* host);
};

struct clap_host_log
{
    void (*log) (const clap_host* host, clap_log_severity severity, const char* msg);
};

struct clap_host_gui
{
    void (*resize_hints_changed) (const clap_host* host);
    // The host answers whether it will take the new size.
    bool (*request_resize) (const clap_host* host, uint32_t width, uint32_t height);
    bool (*request_show) (const clap_host* host);
    bool (*request_hide) (const clap_host* host);
    // For a floating window the user closed; was_destroyed says whether the GUI is gone too.
    void (*closed) (const clap_host* host, bool was_destroyed);
};

struct clap_host_posix_fd_support
{
    // Registers a descriptor for the host's event loop to watch; flags choose which readiness
    // counts.
    bool (*register_fd) (const clap_host* host, int fd, clap_posix_fd_flags_t flags);
    bool (*modify_fd) (const clap_host* host, int fd, clap_posix_fd_flags_t flags);
    bool (*unregister_fd) (const clap_host* host, int fd);
};

struct clap_host_timer_support
{
    // On success writes the new timer's id, which on_timer later receives.
    bool (*register_timer) (const clap_host* host, uint32_t period_ms, clap_id* timer_id);
    bool (*unregister_timer) (const clap_host* host, clap_id timer_id);
};

//==============================================================================
// Presets: the discovery factory (for a host's preset browser) and loading

struct clap_universal_plugin_id
{
    // abi names the plug-in format, "clap" here, and id is the plug-in's id within it.
    const char* abi;
    const char* id;
};

struct clap_preset_discovery_metadata_receiver
{
    void* receiver_data;
    void (*on_error) (const clap_preset_discovery_metadata_receiver* receiver, int32_t os_error, const char* error_message);
    // Starts a preset; the calls that follow describe it until the next begin_preset, and a false
    // answer asks the provider to stop.
    bool (*begin_preset) (const clap_preset_discovery_metadata_receiver* receiver, const char* name, const char* load_key);
    void (*add_plugin_id) (const clap_preset_discovery_metadata_receiver* receiver, const clap_universal_plugin_id* plugin_id);
    void (*set_soundpack_id) (const clap_preset_discovery_metadata_receiver* receiver, const char* soundpack_id);
    void (*set_flags) (const clap_preset_discovery_metadata_receiver* receiver, uint32_t flags);
    void (*add_creator) (const clap_preset_discovery_metadata_receiver* receiver, const char* creator);
    void (*set_description) (const clap_preset_discovery_metadata_receiver* receiver, const char* description);
    // Seconds since 1970; 0 means unknown.
    void (*set_timestamps) (const clap_preset_discovery_metadata_receiver* receiver, clap_timestamp creation_time, clap_timestamp modification_time);
    void (*add_feature) (const clap_preset_discovery_metadata_receiver* receiver, const char* feature);
    void (*add_extra_info) (const clap_preset_discovery_metadata_receiver* receiver, const char* key, const char* value);
};

struct clap_preset_discovery_filetype
{
    const char* name;
    const char* description;
    const char* file_extension;
};

// A plug-in location has no path: its location is null.
struct clap_preset_discovery_location
{
    uint32_t flags;
    const char* name;
    // kind is CLAP_PRESET_DISCOVERY_LOCATION_FILE or ..._PLUGIN, and flags marks the content as
    // factory or user content.
    uint32_t kind;
    const char* location;
};

struct clap_preset_discovery_soundpack
{
    uint32_t flags;
    const char* id;
    const char* name;
    const char* description;
    const char* homepage_url;
    const char* vendor;
    const char* image_path;
    clap_timestamp release_timestamp;
};

struct clap_preset_discovery_provider_descriptor
{
    clap_version_t clap_version;
    const char* id;
    const char* name;
    const char* vendor;
};

struct clap_preset_discovery_provider
{
    const clap_preset_discovery_provider_descriptor* desc;
    void* provider_data;
    // Called once after create and before get_metadata, to declare file types and locations to the
    // indexer.
    bool (*init) (const clap_preset_discovery_provider* provider);
    void (*destroy) (const clap_preset_discovery_provider* provider);
    bool (*get_metadata) (const clap_preset_discovery_provider* provider, uint32_t location_kind, const char* location,
                          const clap_preset_discovery_metadata_receiver* metadata_receiver);
    const void* (*get_extension) (const clap_preset_discovery_provider* provider, const char* extension_id);
};

struct clap_preset_discovery_indexer
{
    clap_version_t clap_version;
    const char* name;
    const char* vendor;
    const char* url;
    const char* version;
    void* indexer_data;
    bool (*declare_filetype) (const clap_preset_discovery_indexer* indexer, const clap_preset_discovery_filetype* filetype);
    // Tells the indexer where to look; it later asks get_metadata about these locations or the
    // files in them.
    bool (*declare_location) (const clap_preset_discovery_indexer* indexer, const clap_preset_discovery_location* location);
    bool (*declare_soundpack) (const clap_preset_discovery_indexer* indexer, const clap_preset_discovery_soundpack* soundpack);
    const void* (*get_extension) (const clap_preset_discovery_indexer* indexer, const char* extension_id);
};

struct clap_preset_discovery_factory
{
    uint32_t (*count) (const clap_preset_discovery_factory* factory);
    const clap_preset_discovery_provider_descriptor* (*get_descriptor) (const clap_preset_discovery_factory* factory, uint32_t index);
    const clap_preset_discovery_provider* (*create) (const clap_preset_discovery_factory* factory,
                                                     const clap_preset_discovery_indexer* indexer, const char* provider_id);
};

struct clap_plugin_preset_load
{
    // Loads a preset that discovery listed; the host hears the outcome through
    // clap_host_preset_load.
    bool (*from_location) (const clap_plugin* plugin, uint32_t location_kind, const char* location, const char* load_key);
};

struct clap_host_preset_load
{
    // os_error is a system error code, or 0 when the failure is not one.
    void (*on_error) (const clap_host* host, uint32_t location_kind, const char* location, const char* load_key,
                      int32_t os_error, const char* msg);
    void (*loaded) (const clap_host* host, uint32_t location_kind, const char* location, const char* load_key);
};

//==============================================================================
// Controller pages

struct clap_remote_controls_page
{
    char section_name[CLAP_NAME_SIZE];
    // Stable id the host may use to remember the page.
    clap_id page_id;
    char page_name[CLAP_NAME_SIZE];
    // Parameters for the page's knobs, with CLAP_INVALID_ID where a slot is empty.
    clap_id param_ids[CLAP_REMOTE_CONTROLS_COUNT];
    // True for a page that belongs to the loaded preset rather than to the plug-in.
    bool is_for_preset;
};

struct clap_plugin_remote_controls
{
    uint32_t (*count) (const clap_plugin* plugin);
    bool (*get) (const clap_plugin* plugin, uint32_t page_index, clap_remote_controls_page* page);
};

//==============================================================================
// The host's menu for a parameter, and the plug-in's entries in it

struct clap_context_menu_target
{
    uint32_t kind;
    clap_id id;
};

struct clap_context_menu_entry
{
    const char* label;
    bool is_enabled;
    clap_id action_id;
};

struct clap_context_menu_check_entry
{
    const char* label;
    bool is_enabled;
    bool is_checked;
    clap_id action_id;
};

struct clap_context_menu_item_title
{
    const char* title;
    bool is_enabled;
};

struct clap_context_menu_submenu
{
    const char* label;
    bool is_enabled;
};

struct clap_context_menu_builder
{
    void* ctx;
    bool (*add_item) (const clap_context_menu_builder* builder, clap_context_menu_item_kind_t item_kind, const void* item_data);
    // Whether the host's menu can show an item kind, asked before add_item.
    bool (*supports) (const clap_context_menu_builder* builder, clap_context_menu_item_kind_t item_kind);
};

struct clap_plugin_context_menu
{
    bool (*populate) (const clap_plugin* plugin, const clap_context_menu_target* target, const clap_context_menu_builder* builder);
    // action_id is one the plug-in gave to an entry it added in populate.
    bool (*perform) (const clap_plugin* plugin, const clap_context_menu_target* target, clap_id action_id);
};

struct clap_host_context_menu
{
    bool (*populate) (const clap_host* host, const clap_context_menu_target* target, const clap_context_menu_builder* builder);
    bool (*perform) (const clap_host* host, const clap_context_menu_target* target, clap_id action_id);
    bool (*can_popup) (const clap_host* host);
    // Opens the host's menu for a target at screen position x, y on screen_index; can_popup says
    // whether that is allowed.
    bool (*popup) (const clap_host* host, const clap_context_menu_target* target, int32_t screen_index, int32_t x, int32_t y);
};

//==============================================================================
// What the host tells the plug-in about its mappings and automation

struct clap_color
{
    // Straight ARGB, alpha first, one byte each: opaque red is 255, 255, 0, 0.
    uint8_t alpha;
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};

struct clap_plugin_param_indication
{
    // color may be null when the host has none to give; with has_mapping false the parameter is no
    // longer mapped.
    void (*set_mapping) (const clap_plugin* plugin, clap_id param_id, bool has_mapping, const clap_color* color,
                         const char* label, const char* description);
    void (*set_automation) (const clap_plugin* plugin, clap_id param_id, uint32_t automation_state, const clap_color* color);
};

//==============================================================================
// Ports switched on and off, and configured, by the host

struct clap_plugin_audio_ports_activation
{
    bool (*can_activate_while_processing) (const clap_plugin* plugin);
    // sample_size is 32 or 64 for the format the port will use, or 0 when not given.
    bool (*set_active) (const clap_plugin* plugin, bool is_input, uint32_t port_index, bool is_active, uint32_t sample_size);
};

struct clap_audio_port_configuration_request
{
    bool is_input;
    uint32_t port_index;
    uint32_t channel_count;
    const char* port_type;
    const void* port_details;
};

struct clap_plugin_configurable_audio_ports
{
    // Asks whether the whole list of requests could be applied, changing nothing.
    bool (*can_apply_configuration) (const clap_plugin* plugin, const clap_audio_port_configuration_request* requests,
                                     uint32_t request_count);
    // Applies the list as a whole: either all of it is applied or none of it.
    bool (*apply_configuration) (const clap_plugin* plugin, const clap_audio_port_configuration_request* requests,
                                 uint32_t request_count);
};
