#pragma once

#include "ClapAbi.h"
#include "ClapHostExtensions.h"
#include "ParameterModulation.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

namespace solvane::clap
{
// The processor's parameters as the host sees them: ids, info, values in the
// parameters' own units and their texts; value events from the host, and the
// editor's gestures and changes going back to the host as output events.
//
// Host changes arrive on the audio thread (or in a main-thread flush). They set
// the parameter object's value at once, which is what the audio path reads, and
// the parameter's listeners (the editor, the parameter tree) hear of them later
// on the main thread, so that the audio thread takes no listener lock. Host
// changes are never echoed back to the host as if the user had made them.
class ClapParameters : private juce::AudioProcessorParameter::Listener
{
public:
    // With a modulation target, the parameters it can modulate are offered to
    // the host as modulatable and its modulation events reach it.
    ClapParameters (juce::AudioProcessor& processor, const ClapHostExtensions& host, const std::atomic<bool>& processing,
                    ParameterModulation* modulation = nullptr);
    ~ClapParameters() override;

    uint32_t count() const;

    // The parameter behind a CLAP id; null for an id the plug-in does not have.
    juce::RangedAudioParameter* parameterFor (clap_id id) const;
    bool getInfo (uint32_t index, clap_param_info& info) const;
    bool getValue (clap_id id, double& value) const;
    bool valueToText (clap_id id, double value, char* text, uint32_t capacity) const;
    bool textToValue (clap_id id, const char* text, double& value) const;

    // Audio thread, or main thread while inactive: applies the host's value
    // and modulation events and asks for a main-thread callback to tell the
    // listeners of the values.
    void applyHostEvents (const clap_input_events* events);

    // Audio thread, or main thread while inactive: sends the queued editor
    // gestures and changes; whatever the host does not take stays queued.
    void sendEditorChanges (const clap_output_events* events);

    // Main thread: tells the parameters' listeners of the values the host set.
    void notifyListenersOfHostChanges();

    // Main thread: while one exists, parameter changes (a state being loaded)
    // are not sent to the host as the user's; the host rescans instead.
    class ScopedHostUnawareChanges
    {
    public:
        explicit ScopedHostUnawareChanges (const ClapParameters& parameters);
        ~ScopedHostUnawareChanges();

    private:
        const ClapParameters* previous;
    };

private:
    struct Entry
    {
        juce::RangedAudioParameter* parameter;
        clap_id id;
    };

    struct EditorChange
    {
        uint16_t type;
        uint16_t index;
        double value;
    };

    int indexOf (clap_id id) const;
    const Entry* find (clap_id id) const;
    void queue (const EditorChange& change);

    void parameterValueChanged (int parameterIndex, float newValue) override;
    void parameterGestureChanged (int parameterIndex, bool gestureIsStarting) override;

    bool isModulatable (const juce::RangedAudioParameter& parameter) const;
    void applyModulation (const clap_event_header& header);

    const ClapHostExtensions& host;
    const std::atomic<bool>& processing;
    ParameterModulation* const modulation;

    std::vector<Entry> entries;
    std::vector<int> entryOfParameterIndex;

    std::unique_ptr<std::atomic<bool>[]> changedByHost;
    std::atomic<bool> anyChangedByHost { false };
    std::atomic<bool> callbackRequested { false };

    static constexpr int queueSize = 1024;
    juce::AbstractFifo editorFifo { queueSize };
    std::array<EditorChange, (size_t) queueSize> editorChanges {};
};
}
