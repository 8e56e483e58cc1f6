#pragma once

#include "Lv2PlayHead.h"
#include "Lv2PortLayout.h"
#include "Lv2Urids.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <lv2/core/lv2.h>
#include <lv2/options/options.h>
#include <lv2/state/state.h>

#include <atomic>
#include <memory>
#include <optional>
#include <vector>

namespace solvane::lv2
{
// One LV2 plug-in instance: the processor behind the control, audio and
// transport ports, its state and the host's options.
//
// The host owns the control ports. A port's value reaches its parameter when
// it differs from the value last taken from that port, so a parameter that
// the editor or a state restore set keeps its value until the host moves the
// port. After a restore, the values on the ports are taken as they are at the
// next block without being applied: a session saved before the plug-in had
// ports restores its sound rather than the ports' defaults. The editor's UI
// tells the host the true values (Lv2Ui).
//
// Host changes set the parameter objects on the audio thread, which is what
// the processing reads; their listeners (the editor, the parameter tree) hear
// of them later on the main thread (notifyListenersOfHostChanges).
class Lv2PluginInstance
{
public:
    // Null when the host lacks urid:map or the processor cannot be made.
    static Lv2PluginInstance* create (double sampleRate, const LV2_Feature* const* features);

    ~Lv2PluginInstance();

    juce::AudioProcessor& getProcessor() noexcept                   { return *processor; }
    const std::vector<Lv2ControlPort>& getControlPorts() const noexcept { return controls; }

    void connectPort (uint32_t port, void* data) noexcept;
    void activate();
    void run (uint32_t frames) noexcept;
    void deactivate();

    // Main thread: the state under the key earlier builds used, the same
    // document every format stores.
    LV2_State_Status save (LV2_State_Store_Function store, LV2_State_Handle handle);
    LV2_State_Status restore (LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle);

    uint32_t getOptions (LV2_Options_Option* options) const;
    uint32_t setOptions (const LV2_Options_Option* options);

    // Main thread: tells the parameters' listeners of the values the host set.
    // Changes are made while a ScopedHostChange exists on that thread.
    void notifyListenersOfHostChanges();

    // Whether a parameter change on this thread is one the host made (or a
    // state being restored), not the user's.
    static bool isHostChange() noexcept;

private:
    Lv2PluginInstance (double sampleRate, const LV2_URID_Map& map);

    void readOptions (const LV2_Options_Option* options);
    void applyControlPorts() noexcept;
    void process (uint32_t offset, uint32_t frames) noexcept;

    juce::ScopedJuceInitialiser_GUI juceInitialiser;
    Lv2Urids urids;
    std::unique_ptr<juce::AudioProcessor> processor;
    Lv2PlayHead playHead;
    std::vector<Lv2ControlPort> controls;

    std::vector<const float*> controlPorts;
    std::vector<float> lastTaken;
    std::atomic<bool> takePortsAsTheyAre { false };
    std::unique_ptr<std::atomic<bool>[]> changedByHost;
    std::atomic<bool> anyChangedByHost { false };

    const float* inputs[2] {};
    float* outputs[2] {};
    const LV2_Atom_Sequence* transport = nullptr;

    double sampleRate;
    int maxBlock = 8192;
    mutable int32_t reportedMaxBlock = 0;
    bool active = false;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
};
}
