/*
 * Runs the processor as an LV2 plug-in instance. create checks for urid:map and a usable sample
 * rate, builds the instance and reads the maxBlockLength option. activate prepares the processor
 * for that block size; run takes changed control ports into parameters, reads the transport and
 * processes the connected audio in chunks of at most maxBlock frames; deactivate releases it. Host
 * changes are flagged per parameter on the audio thread and delivered to listeners later by
 * notifyListenersOfHostChanges, which activate, deactivate, save and restore call first. save and
 * restore move the processor's state as one base64 string.
 */
#include "Lv2PluginInstance.h"
#include "Lv2Features.h"

#include <lv2/urid/urid.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace solvane::lv2
{
namespace
{
    // Per-thread nesting depth of ScopedHostChange, so nested scopes keep isHostChange true until
    // the outermost one ends.
    thread_local int hostChangeDepth = 0;

    struct ScopedHostChange
    {
        ScopedHostChange()  { ++hostChangeDepth; }
        ~ScopedHostChange() { --hostChangeDepth; }
    };

    // Blocks of a length hosts never ask for are split into this many frames.
    constexpr int largestBlock = 1 << 16;
}

bool Lv2PluginInstance::isHostChange() noexcept
{
    return hostChangeDepth > 0;
}

Lv2PluginInstance* Lv2PluginInstance::create (double sampleRate, const LV2_Feature* const* features)
{
    const auto* map = static_cast<const LV2_URID_Map*> (featureData (features, LV2_URID__map));

    // A non-finite or non-positive rate would later reach prepareToPlay and the play head's beat
    // arithmetic, so it is refused here.
    if (map == nullptr || ! std::isfinite (sampleRate) || sampleRate <= 0.0)
        return nullptr;

    // Nothing may unwind into the host.
    try
    {
        auto* instance = new Lv2PluginInstance (sampleRate, *map);
        // Options are read after construction and before any activate, so maxBlock already holds
        // the host's size when the processor is prepared.
        instance->readOptions (static_cast<const LV2_Options_Option*> (featureData (features, LV2_OPTIONS__options)));
        return instance;
    }
    catch (...)
    {
        return nullptr;
    }
}

Lv2PluginInstance::Lv2PluginInstance (double rate, const LV2_URID_Map& map)
    : urids (map),
      processor (createPluginFilter()),
      sampleRate (rate)
{
    processor->setPlayHead (&playHead);
    processor->enableAllBuses();
    // controls, controlPorts, lastTaken and changedByHost share one index per parameter; each
    // controlPorts entry stays null until the host connects that port.
    controls = controlPortsOf (*processor);
    controlPorts.assign (controls.size(), nullptr);
    lastTaken.resize (controls.size());

    // Starting from the parameters' own values means a port that holds the parameter's value is
    // never applied; only ports the host moves change anything.
    for (size_t i = 0; i < controls.size(); ++i)
        lastTaken[i] = controls[i].currentPortValue();

    // A plain array is used because std::atomic can be neither copied nor moved, as a resizing
    // vector would need.
    changedByHost = std::make_unique<std::atomic<bool>[]> (controls.size());
}

Lv2PluginInstance::~Lv2PluginInstance()
{
    // Resources are released while the processor still exists, and the play head is detached
    // before the processor is destroyed.
    deactivate();
    processor->setPlayHead (nullptr);
    processor.reset();
}

void Lv2PluginInstance::readOptions (const LV2_Options_Option* options)
{
    setOptions (options);
}

uint32_t Lv2PluginInstance::setOptions (const LV2_Options_Option* options)
{
    if (options == nullptr)
        return LV2_OPTIONS_SUCCESS;

    uint32_t status = LV2_OPTIONS_SUCCESS;

    // The option array ends at an entry whose key is zero.
    for (auto* o = options; o->key != 0; ++o)
    {
        if (o->key != urids.maxBlockLength)
            continue;

        // Only while inactive: the processor is prepared for one size.
        if (active)
        {
            status |= LV2_OPTIONS_ERR_BAD_VALUE;
            continue;
        }

        int64_t value = 0;

        // maxBlockLength may come as an Int or a Long; a size that does not match its type is
        // reported as a bad value.
        if (o->type == urids.atomInt && o->size == sizeof (int32_t))
            value = *static_cast<const int32_t*> (o->value);
        else if (o->type == urids.atomLong && o->size == sizeof (int64_t))
            value = *static_cast<const int64_t*> (o->value);
        else
        {
            status |= LV2_OPTIONS_ERR_BAD_VALUE;
            continue;
        }

        // Zero or negative lengths are ignored; larger ones are capped, so 100000 becomes 65536.
        if (value >= 1)
            maxBlock = (int) std::min<int64_t> (value, largestBlock);
    }

    return status;
}

uint32_t Lv2PluginInstance::getOptions (LV2_Options_Option* options) const
{
    if (options == nullptr)
        return LV2_OPTIONS_SUCCESS;

    // Stops at the first key other than maxBlockLength and reports it unknown, leaving the entries
    // after it unfilled.
    for (auto* o = options; o->key != 0; ++o)
        if (o->key == urids.maxBlockLength)
        {
            // The value lives in a member so that the pointer handed to the host stays valid after
            // this returns.
            reportedMaxBlock = maxBlock;
            o->size = sizeof (reportedMaxBlock);
            o->type = urids.atomInt;
            o->value = &reportedMaxBlock;
        }
        else
            return LV2_OPTIONS_ERR_UNKNOWN;

    return LV2_OPTIONS_SUCCESS;
}

void Lv2PluginInstance::connectPort (uint32_t port, void* data) noexcept
{
    // Control ports map by their offset from firstControl; an index outside every range is
    // ignored.
    if (port >= PortIndex::firstControl && port < PortIndex::firstControl + controls.size())
        controlPorts[port - PortIndex::firstControl] = static_cast<const float*> (data);
    else if (port == PortIndex::audioIn1 || port == PortIndex::audioIn2)
        inputs[port - PortIndex::audioIn1] = static_cast<const float*> (data);
    else if (port == PortIndex::audioOut1 || port == PortIndex::audioOut2)
        outputs[port - PortIndex::audioOut1] = static_cast<float*> (data);
    else if (port == PortIndex::transport)
        transport = static_cast<const LV2_Atom_Sequence*> (data);
}

void Lv2PluginInstance::activate()
{
    if (active)
        return;

    // Host changes made while inactive are delivered before the processor is prepared.
    notifyListenersOfHostChanges();
    processor->setRateAndBufferSizeDetails (sampleRate, maxBlock);
    processor->prepareToPlay (sampleRate, maxBlock);
    active = true;
}

void Lv2PluginInstance::deactivate()
{
    if (! active)
        return;

    // active is cleared first, so setOptions accepts a new block length from here on.
    active = false;
    processor->releaseResources();
    notifyListenersOfHostChanges();
}

void Lv2PluginInstance::applyControlPorts() noexcept
{
    // exchange clears the flag, so ports are taken as they are for one block only.
    const auto asTheyAre = takePortsAsTheyAre.exchange (false);
    bool anyApplied = false;

    for (size_t i = 0; i < controls.size(); ++i)
    {
        const auto* port = controlPorts[i];

        if (port == nullptr)
            continue;

        const auto value = *port;

        // A NaN never equals lastTaken and would count as a change in every block; isfinite drops
        // it, and lastTaken keeps the last usable value.
        if (value == lastTaken[i] || ! std::isfinite (value))
            continue;

        // Updated even when the value is not applied, so after a restore the current port values
        // become the baseline and only later moves apply.
        lastTaken[i] = value;

        if (asTheyAre)
            continue;

        controls[i].applyPortValue (value);
        // Each parameter's flag is stored before anyChangedByHost, so once
        // notifyListenersOfHostChanges sees the summary flag, it also finds the flag of that
        // parameter.
        changedByHost[i].store (true);
        anyApplied = true;
    }

    if (anyApplied)
        anyChangedByHost.store (true);
}

void Lv2PluginInstance::run (uint32_t frames) noexcept
{
    // Control ports are taken before the audio check, so parameters follow the host even in a
    // block whose audio ports are not all connected.
    applyControlPorts();
    playHead.read (transport, urids);

    if (outputs[0] == nullptr || outputs[1] == nullptr || inputs[0] == nullptr || inputs[1] == nullptr)
        return;

    for (uint32_t done = 0; done < frames;)
    {
        // Example: 20000 frames with maxBlock 8192 run as 8192, 8192 and 3616.
        const auto n = std::min<uint32_t> (frames - done, (uint32_t) maxBlock);
        process (done, n);
        // The play head moves after each chunk, so the next chunk reads the position where this
        // one ended.
        playHead.advance (n, sampleRate);
        done += n;
    }
}

void Lv2PluginInstance::process (uint32_t offset, uint32_t frames) noexcept
{
    float* channels[2] = { outputs[0] + offset, outputs[1] + offset };

    // Input is copied into the output and processed there in place. When the host passes one
    // buffer for both, nothing is copied, and memmove allows buffers that partly overlap.
    for (int c = 0; c < 2; ++c)
        if (inputs[c] + offset != channels[c])
            std::memmove (channels[c], inputs[c] + offset, frames * sizeof (float));

    // The buffer only refers to the host's outputs: nothing is allocated.
    buffer.setDataToReferTo (channels, 2, (int) frames);
    // No MIDI reaches the processor, and clearing drops anything the processor left in the buffer
    // last time.
    midi.clear();
    processor->processBlock (buffer, midi);
}

void Lv2PluginInstance::notifyListenersOfHostChanges()
{
    // The summary flag is cleared before the per-parameter flags, so a change flagged during the
    // loop sets it again and is delivered on the next call.
    if (! anyChangedByHost.exchange (false))
        return;

    ScopedHostChange fromHost;

    // Listeners are sent the parameter's current value, which may be newer than the one the host
    // set.
    for (size_t i = 0; i < controls.size(); ++i)
        if (changedByHost[i].exchange (false))
            controls[i].parameter->sendValueChangedMessageToListeners (controls[i].parameter->getValue());
}

LV2_State_Status Lv2PluginInstance::save (LV2_State_Store_Function store, LV2_State_Handle handle)
{
    if (store == nullptr)
        return LV2_STATE_ERR_UNKNOWN;

    // The parameter tree holds what the host set only once it was told.
    notifyListenersOfHostChanges();

    juce::MemoryBlock blob;
    processor->getStateInformation (blob);
    const auto text = blob.toBase64Encoding();
    // The length counts the terminating zero, so the stored string ends in it.
    return store (handle, urids.stateString, text.toRawUTF8(), text.getNumBytesAsUTF8() + 1,
                  urids.atomString, LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE);
}

LV2_State_Status Lv2PluginInstance::restore (LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle)
{
    if (retrieve == nullptr)
        return LV2_STATE_ERR_UNKNOWN;

    size_t size = 0;
    uint32_t type = 0, flags = 0;
    const auto* data = static_cast<const char*> (retrieve (handle, urids.stateString, &size, &type, &flags));

    if (data == nullptr)
        return LV2_STATE_ERR_NO_PROPERTY;

    if (type != urids.atomString)
        return LV2_STATE_ERR_BAD_TYPE;

    // A string as stored ends in its zero; one without it is read to its size.
    const auto length = std::find (data, data + size, '\0') - data;
    juce::MemoryBlock blob;

    // The decoded text runs to the first zero byte, or to size when there is none: 10 bytes with
    // no zero decode all 10, while a zero at index 8 leaves 8. Text that is not valid base64 fails
    // the restore before any state changes.
    if (! blob.fromBase64Encoding (juce::String::fromUTF8 (data, (int) length)))
        return LV2_STATE_ERR_UNKNOWN;

    // The restored values are not the host's: an open editor's UI sends them
    // to the host's controls.
    notifyListenersOfHostChanges();
    // Host changes flagged before this call are delivered first, before the restored state
    // overwrites those parameters.
    processor->setStateInformation (blob.getData(), (int) blob.getSize());
    // Set after the state is in place, so the next run records the ports' values without applying
    // them over the restored ones.
    takePortsAsTheyAre.store (true);
    return LV2_STATE_SUCCESS;
}
}
