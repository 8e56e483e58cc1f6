#pragma once

#include "ClapAbi.h"
#include "ClapAudioProcessing.h"
#include "ClapGui.h"
#include "ClapHostExtensions.h"
#include "ClapParameters.h"
#include "ClapPlayHead.h"
#include "ClapTailReport.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

class SolvanePhaserAudioProcessor;

namespace solvane::clap
{
// One CLAP plug-in instance: the clap_plugin the host holds, the processor it
// drives and the instance's lifecycle (init, activate, start and stop
// processing, reset, process, destroy). A call made in the wrong state fails
// (or is ignored, where CLAP gives no way to fail) instead of reaching the
// processor.
class ClapPluginInstance
{
public:
    // Main thread. The instance deletes itself when the host destroys it.
    static const clap_plugin* create (const clap_host& host);

    // The instance behind a plug-in pointer the host hands back; null for null.
    static ClapPluginInstance* from (const clap_plugin* plugin) noexcept;

    juce::AudioProcessor& getProcessor() noexcept               { return *processor; }

    // The phaser behind the framework processor, for what only it offers
    // (presets, modulation); null only if the factory made something else.
    SolvanePhaserAudioProcessor* getPhaser() noexcept           { return phaser; }
    ClapParameters& getParameters() noexcept                    { return *parameters; }
    ClapGui& getGui() noexcept                                  { return *gui; }
    const ClapHostExtensions& getHost() const noexcept          { return hostExtensions; }
    ClapTailReport& getTailReport() noexcept                    { return tailReport; }

    bool isActive() const noexcept;
    double getSampleRate() const noexcept                       { return sampleRate; }

    // Ports the host switched off: an inactive input is silence, an inactive
    // output means nothing is processed. Changed only while inactive.
    void setPortActive (bool isInput, bool isActive) noexcept   { (isInput ? inputActive : outputActive) = isActive; }
    bool isPortActive (bool isInput) const noexcept             { return isInput ? inputActive : outputActive; }

    // Main thread while inactive, audio thread while active.
    void flushParameters (const clap_input_events* in, const clap_output_events* out);

private:
    explicit ClapPluginInstance (const clap_host& host);
    ~ClapPluginInstance();

    enum class Stage
    {
        created,
        initialised,
        active,
        processing
    };

    bool init();
    bool activate (double newSampleRate, uint32_t maxFramesCount);
    void deactivate();
    bool startProcessing();
    void stopProcessing();
    void reset();
    clap_process_status process (const clap_process* block);
    clap_process_status afterBlock();
    void onMainThread();
    void clearModulation() noexcept;

    struct Callbacks;

    // Declared first: the framework is set up before, and shut down after, the processor.
    juce::ScopedJuceInitialiser_GUI juceInitialiser;

    clap_plugin plugin {};
    ClapHostExtensions hostExtensions;
    std::unique_ptr<juce::AudioProcessor> processor;
    std::atomic<Stage> stage { Stage::created };
    std::atomic<bool> processing { false };
    std::atomic<bool> inputActive { true }, outputActive { true };
    SolvanePhaserAudioProcessor* phaser = nullptr;
    ParameterModulation* modulation = nullptr;
    std::unique_ptr<ClapParameters> parameters;
    std::unique_ptr<ClapGui> gui;
    ClapPlayHead playHead;
    ClapAudioProcessing audio;
    ClapTailReport tailReport;
    juce::MidiBuffer midi;
    double sampleRate = 44100.0;
};
}
