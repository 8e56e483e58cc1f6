// Our CLAP declarations against the ABI tables of x86-64 Linux: the offset and
// size of every member of every struct we declare, the size, alignment and
// signedness of every scalar type, and the value of every constant. The
// declaration file itself is read too, so that a struct or constant added there
// without a line here fails.

#include "ClapAbi.h"
#include "ClapTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <type_traits>

namespace
{
// One expected fact about a CLAP struct: a member's byte offset and size, or, in the two extra
// rows each struct gets, its total size or alignment. Rows are keyed by the pair of struct name
// and member name as written in clap-abi.tsv.
struct MemberLayout
{
    std::string structName, member;
    // Byte offset from the start of the struct; -1 in the "(sizeof)" and "(alignof)" rows,
    // matching the "-" those rows carry in the table's offset column.
    long long offset;
    // The member's size, or, for the two extra rows, the struct's sizeof or alignof.
    size_t size;
};

// Adds the two whole-struct rows under member names in brackets, which no C member name can be;
// the table must spell them exactly the same way.
#define CLAP_STRUCT(s)    { #s, "(sizeof)", -1, sizeof (s) }, { #s, "(alignof)", -1, alignof (s) }
// The operand of sizeof is never evaluated, so declval needs no real object; for an array member
// it yields the whole array's size, not a pointer's.
#define CLAP_MEMBER(s, m) { #s, #m, (long long) offsetof (s, m), sizeof (std::declval<s&>().m) }

// Every struct appears as CLAP_STRUCT followed by one CLAP_MEMBER per member. Order is free, since
// rows are looked up by name. Leaving out a struct that ClapAbi.h defines fails the declarations
// scan of the first test, and leaving out a member the table lists fails that test's completeness
// loop.
const MemberLayout declaredLayout[] = {
    CLAP_STRUCT (clap_version),
    CLAP_MEMBER (clap_version, major), CLAP_MEMBER (clap_version, minor), CLAP_MEMBER (clap_version, revision),

    CLAP_STRUCT (clap_plugin_entry),
    CLAP_MEMBER (clap_plugin_entry, clap_version), CLAP_MEMBER (clap_plugin_entry, init),
    CLAP_MEMBER (clap_plugin_entry, deinit), CLAP_MEMBER (clap_plugin_entry, get_factory),

    CLAP_STRUCT (clap_plugin_factory),
    CLAP_MEMBER (clap_plugin_factory, get_plugin_count), CLAP_MEMBER (clap_plugin_factory, get_plugin_descriptor),
    CLAP_MEMBER (clap_plugin_factory, create_plugin),

    CLAP_STRUCT (clap_plugin_descriptor),
    CLAP_MEMBER (clap_plugin_descriptor, clap_version), CLAP_MEMBER (clap_plugin_descriptor, id),
    CLAP_MEMBER (clap_plugin_descriptor, name), CLAP_MEMBER (clap_plugin_descriptor, vendor),
    CLAP_MEMBER (clap_plugin_descriptor, url), CLAP_MEMBER (clap_plugin_descriptor, manual_url),
    CLAP_MEMBER (clap_plugin_descriptor, support_url), CLAP_MEMBER (clap_plugin_descriptor, version),
    CLAP_MEMBER (clap_plugin_descriptor, description), CLAP_MEMBER (clap_plugin_descriptor, features),

    CLAP_STRUCT (clap_plugin),
    CLAP_MEMBER (clap_plugin, desc), CLAP_MEMBER (clap_plugin, plugin_data), CLAP_MEMBER (clap_plugin, init),
    CLAP_MEMBER (clap_plugin, destroy), CLAP_MEMBER (clap_plugin, activate), CLAP_MEMBER (clap_plugin, deactivate),
    CLAP_MEMBER (clap_plugin, start_processing), CLAP_MEMBER (clap_plugin, stop_processing),
    CLAP_MEMBER (clap_plugin, reset), CLAP_MEMBER (clap_plugin, process), CLAP_MEMBER (clap_plugin, get_extension),
    CLAP_MEMBER (clap_plugin, on_main_thread),

    CLAP_STRUCT (clap_host),
    CLAP_MEMBER (clap_host, clap_version), CLAP_MEMBER (clap_host, host_data), CLAP_MEMBER (clap_host, name),
    CLAP_MEMBER (clap_host, vendor), CLAP_MEMBER (clap_host, url), CLAP_MEMBER (clap_host, version),
    CLAP_MEMBER (clap_host, get_extension), CLAP_MEMBER (clap_host, request_restart),
    CLAP_MEMBER (clap_host, request_process), CLAP_MEMBER (clap_host, request_callback),

    CLAP_STRUCT (clap_process),
    CLAP_MEMBER (clap_process, steady_time), CLAP_MEMBER (clap_process, frames_count),
    CLAP_MEMBER (clap_process, transport), CLAP_MEMBER (clap_process, audio_inputs),
    CLAP_MEMBER (clap_process, audio_outputs), CLAP_MEMBER (clap_process, audio_inputs_count),
    CLAP_MEMBER (clap_process, audio_outputs_count), CLAP_MEMBER (clap_process, in_events),
    CLAP_MEMBER (clap_process, out_events),

    CLAP_STRUCT (clap_audio_buffer),
    CLAP_MEMBER (clap_audio_buffer, data32), CLAP_MEMBER (clap_audio_buffer, data64),
    CLAP_MEMBER (clap_audio_buffer, channel_count), CLAP_MEMBER (clap_audio_buffer, latency),
    CLAP_MEMBER (clap_audio_buffer, constant_mask),

    CLAP_STRUCT (clap_event_header),
    CLAP_MEMBER (clap_event_header, size), CLAP_MEMBER (clap_event_header, time),
    CLAP_MEMBER (clap_event_header, space_id), CLAP_MEMBER (clap_event_header, type),
    CLAP_MEMBER (clap_event_header, flags),

    CLAP_STRUCT (clap_event_param_value),
    CLAP_MEMBER (clap_event_param_value, header), CLAP_MEMBER (clap_event_param_value, param_id),
    CLAP_MEMBER (clap_event_param_value, cookie), CLAP_MEMBER (clap_event_param_value, note_id),
    CLAP_MEMBER (clap_event_param_value, port_index), CLAP_MEMBER (clap_event_param_value, channel),
    CLAP_MEMBER (clap_event_param_value, key), CLAP_MEMBER (clap_event_param_value, value),

    CLAP_STRUCT (clap_event_param_gesture),
    CLAP_MEMBER (clap_event_param_gesture, header), CLAP_MEMBER (clap_event_param_gesture, param_id),

    CLAP_STRUCT (clap_event_transport),
    CLAP_MEMBER (clap_event_transport, header), CLAP_MEMBER (clap_event_transport, flags),
    CLAP_MEMBER (clap_event_transport, song_pos_beats), CLAP_MEMBER (clap_event_transport, song_pos_seconds),
    CLAP_MEMBER (clap_event_transport, tempo), CLAP_MEMBER (clap_event_transport, tempo_inc),
    CLAP_MEMBER (clap_event_transport, loop_start_beats), CLAP_MEMBER (clap_event_transport, loop_end_beats),
    CLAP_MEMBER (clap_event_transport, loop_start_seconds), CLAP_MEMBER (clap_event_transport, loop_end_seconds),
    CLAP_MEMBER (clap_event_transport, bar_start), CLAP_MEMBER (clap_event_transport, bar_number),
    CLAP_MEMBER (clap_event_transport, tsig_num), CLAP_MEMBER (clap_event_transport, tsig_denom),

    CLAP_STRUCT (clap_input_events),
    CLAP_MEMBER (clap_input_events, ctx), CLAP_MEMBER (clap_input_events, size), CLAP_MEMBER (clap_input_events, get),

    CLAP_STRUCT (clap_output_events),
    CLAP_MEMBER (clap_output_events, ctx), CLAP_MEMBER (clap_output_events, try_push),

    CLAP_STRUCT (clap_istream),
    CLAP_MEMBER (clap_istream, ctx), CLAP_MEMBER (clap_istream, read),

    CLAP_STRUCT (clap_ostream),
    CLAP_MEMBER (clap_ostream, ctx), CLAP_MEMBER (clap_ostream, write),

    CLAP_STRUCT (clap_plugin_audio_ports),
    CLAP_MEMBER (clap_plugin_audio_ports, count), CLAP_MEMBER (clap_plugin_audio_ports, get),

    CLAP_STRUCT (clap_audio_port_info),
    CLAP_MEMBER (clap_audio_port_info, id), CLAP_MEMBER (clap_audio_port_info, name),
    CLAP_MEMBER (clap_audio_port_info, flags), CLAP_MEMBER (clap_audio_port_info, channel_count),
    CLAP_MEMBER (clap_audio_port_info, port_type), CLAP_MEMBER (clap_audio_port_info, in_place_pair),

    CLAP_STRUCT (clap_plugin_audio_ports_config),
    CLAP_MEMBER (clap_plugin_audio_ports_config, count), CLAP_MEMBER (clap_plugin_audio_ports_config, get),
    CLAP_MEMBER (clap_plugin_audio_ports_config, select),

    CLAP_STRUCT (clap_audio_ports_config),
    CLAP_MEMBER (clap_audio_ports_config, id), CLAP_MEMBER (clap_audio_ports_config, name),
    CLAP_MEMBER (clap_audio_ports_config, input_port_count), CLAP_MEMBER (clap_audio_ports_config, output_port_count),
    CLAP_MEMBER (clap_audio_ports_config, has_main_input), CLAP_MEMBER (clap_audio_ports_config, main_input_channel_count),
    CLAP_MEMBER (clap_audio_ports_config, main_input_port_type), CLAP_MEMBER (clap_audio_ports_config, has_main_output),
    CLAP_MEMBER (clap_audio_ports_config, main_output_channel_count),
    CLAP_MEMBER (clap_audio_ports_config, main_output_port_type),

    CLAP_STRUCT (clap_plugin_params),
    CLAP_MEMBER (clap_plugin_params, count), CLAP_MEMBER (clap_plugin_params, get_info),
    CLAP_MEMBER (clap_plugin_params, get_value), CLAP_MEMBER (clap_plugin_params, value_to_text),
    CLAP_MEMBER (clap_plugin_params, text_to_value), CLAP_MEMBER (clap_plugin_params, flush),

    CLAP_STRUCT (clap_param_info),
    CLAP_MEMBER (clap_param_info, id), CLAP_MEMBER (clap_param_info, flags), CLAP_MEMBER (clap_param_info, cookie),
    CLAP_MEMBER (clap_param_info, name), CLAP_MEMBER (clap_param_info, module),
    CLAP_MEMBER (clap_param_info, min_value), CLAP_MEMBER (clap_param_info, max_value),
    CLAP_MEMBER (clap_param_info, default_value),

    CLAP_STRUCT (clap_plugin_state),
    CLAP_MEMBER (clap_plugin_state, save), CLAP_MEMBER (clap_plugin_state, load),

    CLAP_STRUCT (clap_plugin_latency),
    CLAP_MEMBER (clap_plugin_latency, get),

    CLAP_STRUCT (clap_plugin_tail),
    CLAP_MEMBER (clap_plugin_tail, get),

    CLAP_STRUCT (clap_note_port_info),
    CLAP_MEMBER (clap_note_port_info, id), CLAP_MEMBER (clap_note_port_info, supported_dialects),
    CLAP_MEMBER (clap_note_port_info, preferred_dialect), CLAP_MEMBER (clap_note_port_info, name),

    CLAP_STRUCT (clap_plugin_note_ports),
    CLAP_MEMBER (clap_plugin_note_ports, count), CLAP_MEMBER (clap_plugin_note_ports, get),

    CLAP_STRUCT (clap_host_params),
    CLAP_MEMBER (clap_host_params, rescan), CLAP_MEMBER (clap_host_params, clear),
    CLAP_MEMBER (clap_host_params, request_flush),

    CLAP_STRUCT (clap_host_thread_check),
    CLAP_MEMBER (clap_host_thread_check, is_main_thread), CLAP_MEMBER (clap_host_thread_check, is_audio_thread),

    CLAP_STRUCT (clap_host_tail),
    CLAP_MEMBER (clap_host_tail, changed),

    CLAP_STRUCT (clap_host_log),
    CLAP_MEMBER (clap_host_log, log),

    CLAP_STRUCT (clap_window),
    CLAP_MEMBER (clap_window, api), CLAP_MEMBER (clap_window, cocoa), CLAP_MEMBER (clap_window, uikit),
    CLAP_MEMBER (clap_window, x11), CLAP_MEMBER (clap_window, win32), CLAP_MEMBER (clap_window, ptr),

    CLAP_STRUCT (clap_gui_resize_hints),
    CLAP_MEMBER (clap_gui_resize_hints, can_resize_horizontally),
    CLAP_MEMBER (clap_gui_resize_hints, can_resize_vertically),
    CLAP_MEMBER (clap_gui_resize_hints, preserve_aspect_ratio),
    CLAP_MEMBER (clap_gui_resize_hints, aspect_ratio_width), CLAP_MEMBER (clap_gui_resize_hints, aspect_ratio_height),

    CLAP_STRUCT (clap_plugin_gui),
    CLAP_MEMBER (clap_plugin_gui, is_api_supported), CLAP_MEMBER (clap_plugin_gui, get_preferred_api),
    CLAP_MEMBER (clap_plugin_gui, create), CLAP_MEMBER (clap_plugin_gui, destroy),
    CLAP_MEMBER (clap_plugin_gui, set_scale), CLAP_MEMBER (clap_plugin_gui, get_size),
    CLAP_MEMBER (clap_plugin_gui, can_resize), CLAP_MEMBER (clap_plugin_gui, get_resize_hints),
    CLAP_MEMBER (clap_plugin_gui, adjust_size), CLAP_MEMBER (clap_plugin_gui, set_size),
    CLAP_MEMBER (clap_plugin_gui, set_parent), CLAP_MEMBER (clap_plugin_gui, set_transient),
    CLAP_MEMBER (clap_plugin_gui, suggest_title), CLAP_MEMBER (clap_plugin_gui, show),
    CLAP_MEMBER (clap_plugin_gui, hide),

    CLAP_STRUCT (clap_plugin_posix_fd_support),
    CLAP_MEMBER (clap_plugin_posix_fd_support, on_fd),

    CLAP_STRUCT (clap_plugin_timer_support),
    CLAP_MEMBER (clap_plugin_timer_support, on_timer),

    CLAP_STRUCT (clap_host_gui),
    CLAP_MEMBER (clap_host_gui, resize_hints_changed), CLAP_MEMBER (clap_host_gui, request_resize),
    CLAP_MEMBER (clap_host_gui, request_show), CLAP_MEMBER (clap_host_gui, request_hide),
    CLAP_MEMBER (clap_host_gui, closed),

    CLAP_STRUCT (clap_host_posix_fd_support),
    CLAP_MEMBER (clap_host_posix_fd_support, register_fd), CLAP_MEMBER (clap_host_posix_fd_support, modify_fd),
    CLAP_MEMBER (clap_host_posix_fd_support, unregister_fd),

    CLAP_STRUCT (clap_host_timer_support),
    CLAP_MEMBER (clap_host_timer_support, register_timer), CLAP_MEMBER (clap_host_timer_support, unregister_timer),
    CLAP_STRUCT (clap_event_param_mod),
    CLAP_MEMBER (clap_event_param_mod, header), CLAP_MEMBER (clap_event_param_mod, param_id),
    CLAP_MEMBER (clap_event_param_mod, cookie), CLAP_MEMBER (clap_event_param_mod, note_id),
    CLAP_MEMBER (clap_event_param_mod, port_index), CLAP_MEMBER (clap_event_param_mod, channel),
    CLAP_MEMBER (clap_event_param_mod, key), CLAP_MEMBER (clap_event_param_mod, amount),
    CLAP_STRUCT (clap_universal_plugin_id),
    CLAP_MEMBER (clap_universal_plugin_id, abi), CLAP_MEMBER (clap_universal_plugin_id, id),
    CLAP_STRUCT (clap_preset_discovery_metadata_receiver),
    CLAP_MEMBER (clap_preset_discovery_metadata_receiver, receiver_data),
    CLAP_MEMBER (clap_preset_discovery_metadata_receiver, on_error),
    CLAP_MEMBER (clap_preset_discovery_metadata_receiver, begin_preset),
    CLAP_MEMBER (clap_preset_discovery_metadata_receiver, add_plugin_id),
    CLAP_MEMBER (clap_preset_discovery_metadata_receiver, set_soundpack_id),
    CLAP_MEMBER (clap_preset_discovery_metadata_receiver, set_flags),
    CLAP_MEMBER (clap_preset_discovery_metadata_receiver, add_creator),
    CLAP_MEMBER (clap_preset_discovery_metadata_receiver, set_description),
    CLAP_MEMBER (clap_preset_discovery_metadata_receiver, set_timestamps),
    CLAP_MEMBER (clap_preset_discovery_metadata_receiver, add_feature),
    CLAP_MEMBER (clap_preset_discovery_metadata_receiver, add_extra_info),
    CLAP_STRUCT (clap_preset_discovery_filetype),
    CLAP_MEMBER (clap_preset_discovery_filetype, name), CLAP_MEMBER (clap_preset_discovery_filetype, description),
    CLAP_MEMBER (clap_preset_discovery_filetype, file_extension),
    CLAP_STRUCT (clap_preset_discovery_location),
    CLAP_MEMBER (clap_preset_discovery_location, flags), CLAP_MEMBER (clap_preset_discovery_location, name),
    CLAP_MEMBER (clap_preset_discovery_location, kind), CLAP_MEMBER (clap_preset_discovery_location, location),
    CLAP_STRUCT (clap_preset_discovery_soundpack),
    CLAP_MEMBER (clap_preset_discovery_soundpack, flags), CLAP_MEMBER (clap_preset_discovery_soundpack, id),
    CLAP_MEMBER (clap_preset_discovery_soundpack, name), CLAP_MEMBER (clap_preset_discovery_soundpack, description),
    CLAP_MEMBER (clap_preset_discovery_soundpack, homepage_url), CLAP_MEMBER (clap_preset_discovery_soundpack, vendor),
    CLAP_MEMBER (clap_preset_discovery_soundpack, image_path),
    CLAP_MEMBER (clap_preset_discovery_soundpack, release_timestamp),
    CLAP_STRUCT (clap_preset_discovery_provider_descriptor),
    CLAP_MEMBER (clap_preset_discovery_provider_descriptor, clap_version),
    CLAP_MEMBER (clap_preset_discovery_provider_descriptor, id),
    CLAP_MEMBER (clap_preset_discovery_provider_descriptor, name),
    CLAP_MEMBER (clap_preset_discovery_provider_descriptor, vendor),
    CLAP_STRUCT (clap_preset_discovery_provider),
    CLAP_MEMBER (clap_preset_discovery_provider, desc), CLAP_MEMBER (clap_preset_discovery_provider, provider_data),
    CLAP_MEMBER (clap_preset_discovery_provider, init), CLAP_MEMBER (clap_preset_discovery_provider, destroy),
    CLAP_MEMBER (clap_preset_discovery_provider, get_metadata),
    CLAP_MEMBER (clap_preset_discovery_provider, get_extension),
    CLAP_STRUCT (clap_preset_discovery_indexer),
    CLAP_MEMBER (clap_preset_discovery_indexer, clap_version), CLAP_MEMBER (clap_preset_discovery_indexer, name),
    CLAP_MEMBER (clap_preset_discovery_indexer, vendor), CLAP_MEMBER (clap_preset_discovery_indexer, url),
    CLAP_MEMBER (clap_preset_discovery_indexer, version), CLAP_MEMBER (clap_preset_discovery_indexer, indexer_data),
    CLAP_MEMBER (clap_preset_discovery_indexer, declare_filetype),
    CLAP_MEMBER (clap_preset_discovery_indexer, declare_location),
    CLAP_MEMBER (clap_preset_discovery_indexer, declare_soundpack),
    CLAP_MEMBER (clap_preset_discovery_indexer, get_extension),
    CLAP_STRUCT (clap_preset_discovery_factory),
    CLAP_MEMBER (clap_preset_discovery_factory, count), CLAP_MEMBER (clap_preset_discovery_factory, get_descriptor),
    CLAP_MEMBER (clap_preset_discovery_factory, create),
    CLAP_STRUCT (clap_plugin_preset_load),
    CLAP_MEMBER (clap_plugin_preset_load, from_location),
    CLAP_STRUCT (clap_host_preset_load),
    CLAP_MEMBER (clap_host_preset_load, on_error), CLAP_MEMBER (clap_host_preset_load, loaded),
    CLAP_STRUCT (clap_remote_controls_page),
    CLAP_MEMBER (clap_remote_controls_page, section_name), CLAP_MEMBER (clap_remote_controls_page, page_id),
    CLAP_MEMBER (clap_remote_controls_page, page_name), CLAP_MEMBER (clap_remote_controls_page, param_ids),
    CLAP_MEMBER (clap_remote_controls_page, is_for_preset),
    CLAP_STRUCT (clap_plugin_remote_controls),
    CLAP_MEMBER (clap_plugin_remote_controls, count), CLAP_MEMBER (clap_plugin_remote_controls, get),
    CLAP_STRUCT (clap_context_menu_target),
    CLAP_MEMBER (clap_context_menu_target, kind), CLAP_MEMBER (clap_context_menu_target, id),
    CLAP_STRUCT (clap_context_menu_entry),
    CLAP_MEMBER (clap_context_menu_entry, label), CLAP_MEMBER (clap_context_menu_entry, is_enabled),
    CLAP_MEMBER (clap_context_menu_entry, action_id),
    CLAP_STRUCT (clap_context_menu_check_entry),
    CLAP_MEMBER (clap_context_menu_check_entry, label), CLAP_MEMBER (clap_context_menu_check_entry, is_enabled),
    CLAP_MEMBER (clap_context_menu_check_entry, is_checked), CLAP_MEMBER (clap_context_menu_check_entry, action_id),
    CLAP_STRUCT (clap_context_menu_item_title),
    CLAP_MEMBER (clap_context_menu_item_title, title), CLAP_MEMBER (clap_context_menu_item_title, is_enabled),
    CLAP_STRUCT (clap_context_menu_submenu),
    CLAP_MEMBER (clap_context_menu_submenu, label), CLAP_MEMBER (clap_context_menu_submenu, is_enabled),
    CLAP_STRUCT (clap_context_menu_builder),
    CLAP_MEMBER (clap_context_menu_builder, ctx), CLAP_MEMBER (clap_context_menu_builder, add_item),
    CLAP_MEMBER (clap_context_menu_builder, supports),
    CLAP_STRUCT (clap_plugin_context_menu),
    CLAP_MEMBER (clap_plugin_context_menu, populate), CLAP_MEMBER (clap_plugin_context_menu, perform),
    CLAP_STRUCT (clap_host_context_menu),
    CLAP_MEMBER (clap_host_context_menu, populate), CLAP_MEMBER (clap_host_context_menu, perform),
    CLAP_MEMBER (clap_host_context_menu, can_popup), CLAP_MEMBER (clap_host_context_menu, popup),
    CLAP_STRUCT (clap_color),
    CLAP_MEMBER (clap_color, alpha), CLAP_MEMBER (clap_color, red), CLAP_MEMBER (clap_color, green),
    CLAP_MEMBER (clap_color, blue),
    CLAP_STRUCT (clap_plugin_param_indication),
    CLAP_MEMBER (clap_plugin_param_indication, set_mapping), CLAP_MEMBER (clap_plugin_param_indication, set_automation),
    CLAP_STRUCT (clap_plugin_audio_ports_activation),
    CLAP_MEMBER (clap_plugin_audio_ports_activation, can_activate_while_processing),
    CLAP_MEMBER (clap_plugin_audio_ports_activation, set_active),
    CLAP_STRUCT (clap_audio_port_configuration_request),
    CLAP_MEMBER (clap_audio_port_configuration_request, is_input),
    CLAP_MEMBER (clap_audio_port_configuration_request, port_index),
    CLAP_MEMBER (clap_audio_port_configuration_request, channel_count),
    CLAP_MEMBER (clap_audio_port_configuration_request, port_type),
    CLAP_MEMBER (clap_audio_port_configuration_request, port_details),
    CLAP_STRUCT (clap_plugin_configurable_audio_ports),
    CLAP_MEMBER (clap_plugin_configurable_audio_ports, can_apply_configuration),
    CLAP_MEMBER (clap_plugin_configurable_audio_ports, apply_configuration),
};

// One expected fact about a scalar type: its size, its alignment and whether it is signed.
struct ScalarLayout
{
    std::string name;
    size_t size, align;
    bool isSigned;
};

// std::is_signed_v is true for signed integer and floating-point types, and false for bool,
// unsigned integers and anything non-arithmetic such as pointers or enums, so those must read
// "unsigned" in the table; bool, for example, gives size 1, alignment 1, unsigned.
#define CLAP_SCALAR(t) { #t, sizeof (t), alignof (t), std::is_signed_v<t> }

// bool is listed although it is not a clap_ alias, so it is checked against the table too; the
// declarations scan in the scalar test only demands the clap_ aliases.
const ScalarLayout declaredScalars[] = {
    CLAP_SCALAR (clap_id),               CLAP_SCALAR (clap_process_status),     CLAP_SCALAR (clap_beattime),
    CLAP_SCALAR (clap_sectime),          CLAP_SCALAR (clap_log_severity),       CLAP_SCALAR (clap_param_info_flags),
    CLAP_SCALAR (clap_param_rescan_flags), CLAP_SCALAR (clap_param_clear_flags), CLAP_SCALAR (bool),
    CLAP_SCALAR (clap_posix_fd_flags_t), CLAP_SCALAR (clap_xwnd),          CLAP_SCALAR (clap_hwnd),
    CLAP_SCALAR (clap_nsview),
    CLAP_SCALAR (clap_timestamp),        CLAP_SCALAR (clap_context_menu_item_kind_t),
};

// Constants in the tables' text form: numbers in decimal, strings quoted.
#define CLAP_NUMBER(c) { #c, std::to_string ((long long) (c)) }
// Wraps the string in double quotes to match the table's quoted form; the constant must be a C
// string or a std::string, and nothing inside it is escaped.
#define CLAP_STRING(c) { #c, std::string ("\"") + (c) + "\"" }

// Numbers pass through long long before printing, so an unsigned 32-bit all-ones value prints as
// 4294967295, as the table holds it, and a negative value prints with its sign.
const std::pair<std::string, std::string> declaredConstants[] = {
    CLAP_NUMBER (CLAP_INVALID_ID), CLAP_NUMBER (CLAP_NAME_SIZE), CLAP_NUMBER (CLAP_PATH_SIZE),
    CLAP_NUMBER (CLAP_BEATTIME_FACTOR), CLAP_NUMBER (CLAP_SECTIME_FACTOR),
    CLAP_STRING (CLAP_PLUGIN_FACTORY_ID), CLAP_STRING (CLAP_PLUGIN_FEATURE_AUDIO_EFFECT),
    CLAP_STRING (CLAP_EXT_AUDIO_PORTS), CLAP_STRING (CLAP_EXT_AUDIO_PORTS_CONFIG), CLAP_STRING (CLAP_EXT_PARAMS),
    CLAP_STRING (CLAP_EXT_STATE), CLAP_STRING (CLAP_EXT_LATENCY), CLAP_STRING (CLAP_EXT_TAIL),
    CLAP_STRING (CLAP_EXT_NOTE_PORTS), CLAP_STRING (CLAP_EXT_THREAD_CHECK), CLAP_STRING (CLAP_EXT_LOG),
    CLAP_STRING (CLAP_PORT_MONO), CLAP_STRING (CLAP_PORT_STEREO),
    CLAP_NUMBER (CLAP_PROCESS_ERROR), CLAP_NUMBER (CLAP_PROCESS_CONTINUE),
    CLAP_NUMBER (CLAP_PROCESS_CONTINUE_IF_NOT_QUIET), CLAP_NUMBER (CLAP_PROCESS_TAIL), CLAP_NUMBER (CLAP_PROCESS_SLEEP),
    CLAP_NUMBER (CLAP_CORE_EVENT_SPACE_ID), CLAP_NUMBER (CLAP_EVENT_PARAM_VALUE),
    CLAP_NUMBER (CLAP_EVENT_PARAM_GESTURE_BEGIN), CLAP_NUMBER (CLAP_EVENT_PARAM_GESTURE_END),
    CLAP_NUMBER (CLAP_EVENT_TRANSPORT),
    CLAP_NUMBER (CLAP_TRANSPORT_HAS_TEMPO), CLAP_NUMBER (CLAP_TRANSPORT_HAS_BEATS_TIMELINE),
    CLAP_NUMBER (CLAP_TRANSPORT_HAS_SECONDS_TIMELINE), CLAP_NUMBER (CLAP_TRANSPORT_HAS_TIME_SIGNATURE),
    CLAP_NUMBER (CLAP_TRANSPORT_IS_PLAYING), CLAP_NUMBER (CLAP_TRANSPORT_IS_RECORDING),
    CLAP_NUMBER (CLAP_TRANSPORT_IS_LOOP_ACTIVE),
    CLAP_NUMBER (CLAP_AUDIO_PORT_IS_MAIN), CLAP_NUMBER (CLAP_AUDIO_PORT_SUPPORTS_64BITS),
    CLAP_NUMBER (CLAP_PARAM_IS_STEPPED), CLAP_NUMBER (CLAP_PARAM_IS_AUTOMATABLE), CLAP_NUMBER (CLAP_PARAM_RESCAN_VALUES),
    CLAP_NUMBER (CLAP_NOTE_DIALECT_CLAP), CLAP_NUMBER (CLAP_NOTE_DIALECT_MIDI),
    CLAP_NUMBER (CLAP_LOG_HOST_MISBEHAVING),
    CLAP_STRING (CLAP_EXT_GUI), CLAP_STRING (CLAP_EXT_POSIX_FD_SUPPORT), CLAP_STRING (CLAP_EXT_TIMER_SUPPORT),
    CLAP_STRING (CLAP_WINDOW_API_X11),
    CLAP_STRING (CLAP_WINDOW_API_WIN32),
    CLAP_STRING (CLAP_WINDOW_API_COCOA),
    CLAP_NUMBER (CLAP_POSIX_FD_READ), CLAP_NUMBER (CLAP_POSIX_FD_WRITE), CLAP_NUMBER (CLAP_POSIX_FD_ERROR),
    CLAP_STRING (CLAP_PRESET_DISCOVERY_FACTORY_ID), CLAP_STRING (CLAP_PRESET_DISCOVERY_FACTORY_ID_COMPAT),
    CLAP_STRING (CLAP_EXT_PRESET_LOAD), CLAP_STRING (CLAP_EXT_PRESET_LOAD_COMPAT),
    CLAP_STRING (CLAP_EXT_REMOTE_CONTROLS), CLAP_STRING (CLAP_EXT_REMOTE_CONTROLS_COMPAT),
    CLAP_STRING (CLAP_EXT_CONTEXT_MENU), CLAP_STRING (CLAP_EXT_CONTEXT_MENU_COMPAT),
    CLAP_STRING (CLAP_EXT_PARAM_INDICATION), CLAP_STRING (CLAP_EXT_PARAM_INDICATION_COMPAT),
    CLAP_STRING (CLAP_EXT_AUDIO_PORTS_ACTIVATION), CLAP_STRING (CLAP_EXT_AUDIO_PORTS_ACTIVATION_COMPAT),
    CLAP_STRING (CLAP_EXT_CONFIGURABLE_AUDIO_PORTS), CLAP_STRING (CLAP_EXT_CONFIGURABLE_AUDIO_PORTS_COMPAT),
    CLAP_NUMBER (CLAP_EVENT_PARAM_MOD), CLAP_NUMBER (CLAP_PARAM_IS_MODULATABLE),
    CLAP_NUMBER (CLAP_PRESET_DISCOVERY_LOCATION_FILE), CLAP_NUMBER (CLAP_PRESET_DISCOVERY_LOCATION_PLUGIN),
    CLAP_NUMBER (CLAP_PRESET_DISCOVERY_IS_FACTORY_CONTENT), CLAP_NUMBER (CLAP_PRESET_DISCOVERY_IS_USER_CONTENT),
    CLAP_NUMBER (CLAP_REMOTE_CONTROLS_COUNT),
    CLAP_NUMBER (CLAP_CONTEXT_MENU_TARGET_KIND_GLOBAL), CLAP_NUMBER (CLAP_CONTEXT_MENU_TARGET_KIND_PARAM),
    CLAP_NUMBER (CLAP_CONTEXT_MENU_ITEM_ENTRY), CLAP_NUMBER (CLAP_CONTEXT_MENU_ITEM_CHECK_ENTRY),
    CLAP_NUMBER (CLAP_CONTEXT_MENU_ITEM_SEPARATOR), CLAP_NUMBER (CLAP_CONTEXT_MENU_ITEM_BEGIN_SUBMENU),
    CLAP_NUMBER (CLAP_CONTEXT_MENU_ITEM_END_SUBMENU), CLAP_NUMBER (CLAP_CONTEXT_MENU_ITEM_TITLE),
    CLAP_NUMBER (CLAP_PARAM_INDICATION_AUTOMATION_NONE), CLAP_NUMBER (CLAP_PARAM_INDICATION_AUTOMATION_PRESENT),
    CLAP_NUMBER (CLAP_PARAM_INDICATION_AUTOMATION_PLAYING), CLAP_NUMBER (CLAP_PARAM_INDICATION_AUTOMATION_RECORDING),
    CLAP_NUMBER (CLAP_PARAM_INDICATION_AUTOMATION_OVERRIDING),
};

// Reads the whole declarations header as text for the scans that look for names without a row in
// these tables; each of the three tests calls it and reads the file afresh.
std::string declarationsText()
{
    // The path is built from the SOLVANE_SOURCE_DIR macro, so the header is read from the source
    // tree, not relative to the working directory.
    const auto path = std::string (SOLVANE_SOURCE_DIR) + "/platform/clap/abi/ClapAbi.h";
    std::ifstream in (path);
    std::stringstream text;
    // Streaming the file buffer copies every byte in one step; if the file did not open, nothing
    // is copied and the text stays empty.
    text << in.rdbuf();

    // Without the file every "declared but not checked" loop below would pass on nothing.
    EXPECT_NE (text.str().find ("struct clap_plugin"), std::string::npos) << "cannot read " << path;
    // Any text containing "struct clap_plugin" passes the check, including text that only has
    // "struct clap_plugin_entry"; only a file without that substring fails it.
    return text.str();
}

// Returns capture group 1 of every match of the pattern as a sorted set, so a name matched several
// times appears once; the pattern must have a group holding the name.
std::set<std::string> namesDeclared (const std::string& text, const std::regex& pattern)
{
    std::set<std::string> names;

    // sregex_iterator walks successive non-overlapping matches; a default-constructed iterator
    // marks the end.
    for (std::sregex_iterator it (text.begin(), text.end(), pattern), end; it != end; ++it)
        names.insert ((*it)[1]);

    return names;
}
}

// The tables are measured on Linux x86-64. CLAP declares an X11 window as
// unsigned long, which 64-bit Windows keeps at 32 bits: there, and only for
// that type, the size is unsigned long's.
static size_t sizeOnThisSystem (const std::string& name, size_t tableSize)
{
   #if defined (_WIN32)
    // On 64-bit Windows unsigned long is 4 bytes, so the scalar clap_xwnd and the member
    // clap_window.x11 take that size in place of the table's (for the scalar, as its alignment
    // too); every other name, and every other system, keeps the table value.
    if (name == "clap_xwnd" || name == "clap_window.x11")
        return sizeof (unsigned long);
   #else
    (void) name;
   #endif
    return tableSize;
}

// Checks three things: each declared row matches the table, each table row of a declared struct is
// declared, and each struct defined in ClapAbi.h is declared.
TEST (ClapAbi, EveryMemberOfEveryDeclaredStructMatchesTheTable)
{
    // Keyed by (struct, member); the value is (offset, size), with a "-" offset stored as -1. A
    // repeated key keeps the last row read.
    std::map<std::pair<std::string, std::string>, std::pair<long long, size_t>> table;

    for (const auto& row : clap_test::readSharedTable ("clap-abi.tsv"))
    {
        // Every row must have exactly four cells: struct, member, offset and size. ASSERT ends the
        // whole test at the first bad row.
        ASSERT_EQ (row.size(), 4u);
        // A cell that is not a number makes std::stoll or std::stoull throw, and gtest reports the
        // test as failed.
        table[{ row[0], row[1] }] = { row[2] == "-" ? -1 : std::stoll (row[2]), (size_t) std::stoull (row[3]) };
    }

    // An unreadable or empty table fails here with one clear message, instead of failing at the
    // first lookup.
    ASSERT_FALSE (table.empty());

    // Holds the names of structs with at least one declared row. Only their table rows are held to
    // completeness below, so the table may describe CLAP structs that are not declared here. The
    // final scan matches "struct clap_… {", so only definitions with a body count, not forward
    // declarations or uses as a type.
    std::set<std::string> checkedStructs;
    std::set<std::pair<std::string, std::string>> checkedMembers;

    for (const auto& d : declaredLayout)
    {
        // Every failure inside this iteration is labelled with struct.member, for example
        // "clap_host.name".
        SCOPED_TRACE (d.structName + "." + d.member);
        const auto found = table.find ({ d.structName, d.member });
        // ASSERT ends the test at the first declared row that has no table entry, so later rows go
        // unchecked until that row is added to the table.
        ASSERT_NE (found, table.end()) << "not in clap-abi.tsv";
        EXPECT_EQ (d.offset, found->second.first);
        // Sizes pass through sizeOnThisSystem so that the X11 window member is held to unsigned
        // long's size on Windows; offsets are compared without adjustment.
        EXPECT_EQ (d.size, sizeOnThisSystem (d.structName + "." + d.member, found->second.second));
        checkedStructs.insert (d.structName);
        checkedMembers.insert ({ d.structName, d.member });
    }

    // Every member the table lists for a struct we declare is checked above.
    for (const auto& [key, layout] : table)
    {
        // std::set::count returns 0 or 1, so the expectation demands that this table row,
        // including a struct's "(sizeof)" and "(alignof)" rows, was matched by a declared row.
        if (checkedStructs.count (key.first) != 0)
        {
            EXPECT_EQ (checkedMembers.count (key), 1u) << key.first << "." << key.second << " is not checked";
        }
    }

    // And every struct in the declarations is one of them.
    for (const auto& name : namesDeclared (declarationsText(), std::regex (R"(struct\s+(clap_\w+)\s*\{)")))
        EXPECT_EQ (checkedStructs.count (name), 1u) << "struct " << name << " is declared but not checked";
}

TEST (ClapAbi, ScalarTypesMatchTheTable)
{
    // Maps each name to its full row; a repeated name keeps the last row.
    std::map<std::string, std::vector<std::string>> table;

    for (const auto& row : clap_test::readSharedTable ("clap-typedefs.tsv"))
        table[row[0]] = row;

    std::set<std::string> checked;

    for (const auto& s : declaredScalars)
    {
        SCOPED_TRACE (s.name);
        const auto found = table.find (s.name);
        ASSERT_NE (found, table.end()) << "not in clap-typedefs.tsv";
        const auto& row = found->second;
        // Five cells are required: the name, a cell this test does not read, the size, the
        // alignment, and "signed" or "unsigned".
        ASSERT_EQ (row.size(), 5u);
        EXPECT_EQ (s.size, sizeOnThisSystem (s.name, std::stoull (row[2])));
        // Alignment also goes through sizeOnThisSystem, which for clap_xwnd on Windows gives
        // unsigned long's size; there that equals its alignment.
        EXPECT_EQ (s.align, sizeOnThisSystem (s.name, std::stoull (row[3])));
        // Signedness is compared as text, so the cell must read exactly "signed" or "unsigned".
        EXPECT_EQ (s.isSigned ? "signed" : "unsigned", row[4]);
        // The scan after the loop matches "using clap_… =" only when the right side does not begin
        // with clap_, so aliases of other CLAP names are exempt; an alias written with typedef is
        // not matched at all.
        checked.insert (s.name);
    }

    // Aliases of structs (clap_version_t) are covered by the struct check.
    for (const auto& name : namesDeclared (declarationsText(), std::regex (R"(using\s+(clap_\w+)\s*=\s*(?!clap_)[\w:])")))
        EXPECT_EQ (checked.count (name), 1u) << name << " is declared but not checked";
}

// Checks each listed constant's text against clap-constants.tsv, and checks that each constexpr
// CLAP_ name in ClapAbi.h is listed.
TEST (ClapAbi, EveryDeclaredConstantMatchesTheTable)
{
    // Maps each name to its expected text; a repeated name keeps the last row.
    std::map<std::string, std::string> table;

    for (const auto& row : clap_test::readSharedTable ("clap-constants.tsv"))
    {
        // Column 2 holds the value. Everything from " (" on is cut away; when there is no " (",
        // find returns npos and the whole cell is kept.
        ASSERT_GE (row.size(), 3u);
        // Numbers may carry their hexadecimal form: "4294967295 (0xffffffff)".
        table[row[0]] = row[2].substr (0, row[2].find (" ("));
    }

    std::set<std::string> checked;

    // Both sides are strings, so a number compares as its decimal digits and a string keeps its
    // quotes.
    for (const auto& [name, value] : declaredConstants)
    {
        const auto found = table.find (name);
        ASSERT_NE (found, table.end()) << name << " is not in clap-constants.tsv";
        // The name is streamed into the message because this loop has no SCOPED_TRACE.
        EXPECT_EQ (value, found->second) << name;
        checked.insert (name);
    }

    // The scan needs "constexpr", one type token of word characters and colons, then a CLAP_ name,
    // as in "constexpr std::uint32_t CLAP_X". A two-word type such as "const char" puts a word
    // other than CLAP_ in the name's place, so that declaration is not matched.
    for (const auto& name : namesDeclared (declarationsText(), std::regex (R"(constexpr\s+[\w:]+\s+(CLAP_\w+))")))
        EXPECT_EQ (checked.count (name), 1u) << name << " is declared but not checked";
}
