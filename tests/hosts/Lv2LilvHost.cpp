/*
 * Loads the built LV2 bundle into a private lilv world and runs one instance of the plug-in the
 * way a lilv host does. The constructor finds the plug-in by URI, and `instantiate` creates the
 * instance with the URID map and unmap features. It connects every control port to a float in
 * `controls`, the audio ports to fixed 4096-frame buffers and any other port to an atom buffer
 * used for transport. `run` feeds a 440 Hz sine, optionally forges a time position into the
 * transport buffer, and appends the left output to a recording. `savedStateText` and
 * `savedDocument` read the plug-in's state through its state interface, and `restore` applies a
 * lilv state, writing port values back into `controls`. `instantiate` must succeed before `run`,
 * `handle`, `control` or the state calls are used.
 */
#include "Lv2LilvHost.h"

#include "HostState.h"

#include <lv2/atom/atom.h>
#include <lv2/atom/forge.h>
#include <lv2/time/time.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/options/options.h>
#include <lv2/state/state.h>

#include <cmath>
#include <cstring>

namespace host_test
{
namespace
{
    const char* const pluginUri = "https://orbellinemachines.com/plugins/solvanePhaser";
    constexpr uint32_t largestBlock = 4096;
}

std::string Lv2LilvHost::bundleUri()
{
    return "file://" + juce::File (SOLVANE_LV2_BUNDLE_PATH).getFullPathName().toStdString() + "/";
}

Lv2LilvHost::Lv2LilvHost()
{
    // The bundle's folder and the system's, where the LV2 specifications (the
    // plug-in classes, the units) are.
    lilvWorld = lilv_world_new();
    // The search path is the bundle's parent folder followed by the system LV2 folder, joined with
    // a colon.
    const auto path = juce::File (SOLVANE_LV2_BUNDLE_PATH).getParentDirectory().getFullPathName().toStdString() + ":/usr/lib/lv2";
    auto* pathNode = lilv_new_string (lilvWorld, path.c_str());
    lilv_world_set_option (lilvWorld, LILV_OPTION_LV2_PATH, pathNode);
    // lilv keeps its own copy of the option value, so the node is freed right away.
    lilv_node_free (pathNode);
    lilv_world_load_all (lilvWorld);

    auto* plug = uri (pluginUri);
    // Null if the world holds no plug-in with this URI; `instantiate` then returns false.
    lilvPlugin = lilv_plugins_get_by_uri (lilv_world_get_all_plugins (lilvWorld), plug);
}

Lv2LilvHost::~Lv2LilvHost()
{
    // Deactivated before being freed, matching the activation at the end of `instantiate`.
    if (instance != nullptr)
    {
        lilv_instance_deactivate (instance);
        lilv_instance_free (instance);
    }

    for (auto* n : nodes)
        lilv_node_free (n);

    // The world goes last, after every node made from it has been freed.
    lilv_world_free (lilvWorld);
}

// Nodes made here are owned by the host and freed in the destructor, so callers must not free
// them.
LilvNode* Lv2LilvHost::uri (const char* text)
{
    nodes.push_back (lilv_new_uri (lilvWorld, text));
    return nodes.back();
}

// URID map callback: each new URI gets the next number starting at 1, and a URI already seen gets
// its old number back. For example, the first URI maps to 1, the second to 2, and the first again
// to 1.
LV2_URID Lv2LilvHost::mapUri (LV2_URID_Map_Handle handle, const char* uri)
{
    auto& self = *static_cast<Lv2LilvHost*> (handle);
    const auto found = self.urids.find (uri);

    if (found != self.urids.end())
        return found->second;

    self.uriOfUrid.push_back (uri);
    // URID n is stored at `uriOfUrid[n - 1]`, which is what `unmapUri` reads.
    return self.urids[uri] = (LV2_URID) self.uriOfUrid.size();
}

const char* Lv2LilvHost::unmapUri (LV2_URID_Unmap_Handle handle, LV2_URID urid)
{
    auto& self = *static_cast<Lv2LilvHost*> (handle);
    // 0 and numbers never handed out give null.
    return urid >= 1 && urid <= self.uriOfUrid.size() ? self.uriOfUrid[urid - 1].c_str() : nullptr;
}

bool Lv2LilvHost::instantiate (int maxBlockLength)
{
    if (lilvPlugin == nullptr)
        return false;

    // Kept in a member because the option below points at it, so the value must outlive this call.
    maxBlock = maxBlockLength;
    LV2_Feature mapFeature { LV2_URID__map, &uridMap };
    LV2_Feature unmapFeature { LV2_URID__unmap, &uridUnmap };
    // One `maxBlockLength` option as a 32-bit Int, followed by the all-zero entry that ends the
    // list.
    LV2_Options_Option options[] = {
        { LV2_OPTIONS_INSTANCE, 0, mapUri (this, LV2_BUF_SIZE__maxBlockLength), sizeof (int32_t), mapUri (this, LV2_ATOM__Int), &maxBlock },
        { LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr },
    };
    LV2_Feature optionsFeature { LV2_OPTIONS__options, options };
    const LV2_Feature* withOptions[] = { &mapFeature, &unmapFeature, &optionsFeature, nullptr };
    const LV2_Feature* without[] = { &mapFeature, &unmapFeature, nullptr };

    // Fixed at 48 kHz; with 0 or a negative length, the options feature is left out entirely.
    instance = lilv_plugin_instantiate (lilvPlugin, 48000.0, maxBlockLength > 0 ? withOptions : without);

    if (instance == nullptr)
        return false;

    const auto n = lilv_plugin_get_num_ports (lilvPlugin);
    controls.assign (n, 0.0f);
    std::vector<float> mins (n), maxs (n), defaults (n);
    // Fills per-port minimum, maximum and default values; only the defaults are used, as the
    // starting control values.
    lilv_plugin_get_port_ranges_float (lilvPlugin, mins.data(), maxs.data(), defaults.data());

    // The audio buffers are always 4096 frames, whatever largest block was asked for, because
    // `run` clamps every block to that length.
    for (auto& b : in)
        b.assign (largestBlock, 0.0f);

    for (auto& b : out)
        b.assign (largestBlock, 0.0f);

    auto* controlClass = uri (LV2_CORE__ControlPort);
    auto* audioClass = uri (LV2_CORE__AudioPort);
    auto* inputClass = uri (LV2_CORE__InputPort);
    int audioIn = 0, audioOut = 0;

    for (uint32_t i = 0; i < n; ++i)
    {
        const auto* port = lilv_plugin_get_port_by_index (lilvPlugin, i);

        if (lilv_port_is_a (lilvPlugin, port, controlClass))
        {
            controls[i] = defaults[i];
            // Maps the port's symbol to its index for `control (symbol)`.
            controlIndex[lilv_node_as_string (lilv_port_get_symbol (lilvPlugin, port))] = i;
            lilv_instance_connect_port (instance, i, &controls[i]);
        }
        else if (lilv_port_is_a (lilvPlugin, port, audioClass))
        {
            // Input and output audio ports alternate between the two buffers by order of
            // appearance.
            if (lilv_port_is_a (lilvPlugin, port, inputClass))
                lilv_instance_connect_port (instance, i, in[(size_t) audioIn++ % 2].data());
            else
                lilv_instance_connect_port (instance, i, out[(size_t) audioOut++ % 2].data());
        }
        else
        {
            // The transport: an empty sequence until a test sends a position.
            auto* sequence = reinterpret_cast<LV2_Atom_Sequence*> (transport.data());
            // The sequence's size covers only its body header, which marks it as empty.
            sequence->atom = { sizeof (LV2_Atom_Sequence_Body), mapUri (this, LV2_ATOM__Sequence) };
            sequence->body = { 0, 0 };
            lilv_instance_connect_port (instance, i, transport.data());
            // Lets `run` write positions only when a port was actually connected to this buffer.
            transportConnected = true;
        }
    }

    lilv_instance_activate (instance);
    return true;
}

void Lv2LilvHost::sendTransport (double beatsPerMinute)
{
    // Only stored; `run` forges the position at the start of each later block.
    tempo = beatsPerMinute;
}

void* Lv2LilvHost::handle() const
{
    return instance != nullptr ? lilv_instance_get_handle (instance) : nullptr;
}

float& Lv2LilvHost::control (const std::string& symbol)
{
    // `at` throws `std::out_of_range` for a symbol that is not a control port.
    return controls.at (controlIndex.at (symbol));
}

void Lv2LilvHost::run (uint32_t frames)
{
    // Longer runs are clamped to the buffer length, so at most 4096 frames go to the plug-in in
    // one call.
    frames = std::min (frames, largestBlock);

    for (uint32_t i = 0; i < frames; ++i)
    {
        // Both inputs get the same sine of amplitude 0.5; the phase continues across blocks.
        in[0][i] = in[1][i] = 0.5f * (float) std::sin (phase);
        phase += 2.0 * juce::MathConstants<double>::pi * 440.0 / 48000.0;
    }

    // Rewrites the whole transport buffer each block with one event at frame 0.
    if (transportConnected && tempo > 0.0)
    {
        LV2_Atom_Forge forge;
        lv2_atom_forge_init (&forge, &uridMap);
        lv2_atom_forge_set_buffer (&forge, transport.data(), transport.size());
        LV2_Atom_Forge_Frame sequenceFrame, objectFrame;
        lv2_atom_forge_sequence_head (&forge, &sequenceFrame, 0);
        lv2_atom_forge_frame_time (&forge, 0);
        lv2_atom_forge_object (&forge, &objectFrame, 0, mapUri (this, LV2_TIME__Position));
        // Beats elapsed since the first frame. For example, 48000 frames at 120 BPM give 2 beats,
        // so bar 0 and bar beat 2 in 4/4.
        const auto beats = (double) framesRun / 48000.0 * tempo / 60.0;
        lv2_atom_forge_key (&forge, mapUri (this, LV2_TIME__frame));
        lv2_atom_forge_long (&forge, framesRun);
        lv2_atom_forge_key (&forge, mapUri (this, LV2_TIME__speed));
        lv2_atom_forge_float (&forge, 1.0f);
        lv2_atom_forge_key (&forge, mapUri (this, LV2_TIME__beatsPerMinute));
        lv2_atom_forge_float (&forge, (float) tempo);
        lv2_atom_forge_key (&forge, mapUri (this, LV2_TIME__beatsPerBar));
        lv2_atom_forge_float (&forge, 4.0f);
        lv2_atom_forge_key (&forge, mapUri (this, LV2_TIME__bar));
        lv2_atom_forge_long (&forge, (int64_t) (beats / 4.0));
        lv2_atom_forge_key (&forge, mapUri (this, LV2_TIME__barBeat));
        lv2_atom_forge_float (&forge, (float) std::fmod (beats, 4.0));
        lv2_atom_forge_pop (&forge, &objectFrame);
        lv2_atom_forge_pop (&forge, &sequenceFrame);
    }

    lilv_instance_run (instance, frames);
    // Counts only the frames actually run, after clamping.
    framesRun += frames;
    // Appends the left output of this block; the right output is not kept.
    recordedLeft.insert (recordedLeft.end(), out[0].begin(), out[0].begin() + frames);
}

namespace
{
    // Collects the value stored under one key during a state save.
    struct Stored
    {
        LV2_URID key = 0;
        std::string text;
    };

    LV2_State_Status storeProperty (LV2_State_Handle handle, uint32_t key, const void* value, size_t size, uint32_t, uint32_t)
    {
        auto& stored = *static_cast<Stored*> (handle);

        // Values under other keys are ignored but still reported as success, so the save carries
        // on.
        if (key == stored.key)
            stored.text.assign (static_cast<const char*> (value), strnlen (static_cast<const char*> (value), size));

        return LV2_STATE_SUCCESS;
    }
}

std::string Lv2LilvHost::savedStateText()
{
    // No state interface gives an empty string.
    const auto* iface = static_cast<const LV2_State_Interface*> (lilv_instance_get_extension_data (instance, LV2_STATE__interface));

    if (iface == nullptr)
        return {};

    Stored stored;
    // Mapped through the same URID map the plug-in received, so the key number matches the one it
    // saves under.
    stored.key = mapUri (this, (std::string (pluginUri) + ":StateString").c_str());
    const LV2_Feature* features[] = { nullptr };
    iface->save (lilv_instance_get_handle (instance), storeProperty, &stored, LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE, features);
    return stored.text;
}

std::unique_ptr<juce::XmlElement> Lv2LilvHost::savedDocument()
{
    juce::MemoryBlock blob;

    // Null if the text is not valid base64.
    if (! blob.fromBase64Encoding (savedStateText()))
        return {};

    return HostState::unwrap (blob.getData(), (int) blob.getSize());
}

void Lv2LilvHost::setPortValue (const char* symbol, void* userData, const void* value, uint32_t size, uint32_t type)
{
    auto& self = *static_cast<Lv2LilvHost*> (userData);

    // Applies only 4-byte Float atoms; any other value type is skipped. An unknown symbol makes
    // `control` throw.
    if (size == sizeof (float) && type == mapUri (&self, LV2_ATOM__Float))
        self.control (symbol) = *static_cast<const float*> (value);
}

void Lv2LilvHost::restore (const LilvState* state)
{
    const LV2_Feature mapFeature { LV2_URID__map, &uridMap };
    const LV2_Feature* features[] = { &mapFeature, nullptr };
    // Passes only the map feature and no flags; port values come back through `setPortValue`.
    lilv_state_restore (state, instance, setPortValue, this, 0, features);
}
}
