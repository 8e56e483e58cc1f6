#pragma once

#include "AllPassStage.h"
#include "ParameterIndications.h"
#include "ParameterModulation.h"
#include "AudioProcessorBase.h"
#include "LFO.h"
#include "PhaserCore.h"
#include "AppliedPreset.h"
#include "PresetCatalogue.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <functional>

class SolvanePhaserAudioProcessor : public orbm::Legacy::AudioProcessorBase
{
public:
    static constexpr int maxPoles = PhaserCore::maxPoles;
    static constexpr float defaultGuiSize = 0.666f;

    SolvanePhaserAudioProcessor();
    ~SolvanePhaserAudioProcessor() override;

    const juce::String getName() const override;

    void prepareToPlay (double newSampleRate, int maximumExpectedSamplesPerBlock) override;
    void releaseResources() override;

    // Silences the ring: the all-pass states and feedback samples of both
    // channels go to zero. The oscillator, the ramps' last values and the
    // parameters stay as they are. Audio thread, or while not processing.
    void reset() override;

    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    void processBlock (juce::AudioBuffer<double>& buffer, juce::MidiBuffer& midi) override;
    bool supportsDoublePrecisionProcessing() const override;

    // The time the output takes to fall by 120 dB once the input stops, from
    // the current poles, feedback and lowest sweep frequency; infinite when it
    // would not (feedback at 100 %) or takes longer than a host can count.
    double getTailLengthSeconds() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    // Applies a state document given as text (built-in presets, user presets,
    // preset files); text that is not a document of this plug-in changes nothing.
    void loadPresetXml (const juce::String& xmlText);

    // Apply a built-in preset, or a preset file, and remember it as the current
    // preset. A file that is missing or no preset of this plug-in changes
    // nothing and gives false, with the reason in whyNot.
    void applyBuiltInPreset (const PresetCatalogue::BuiltIn& preset);
    bool applyPresetFile (const juce::File& file, juce::String& whyNot);

    // What the editor, the CLAP layer and the tools may reach.

    // The parameter tree: every value travels through it.
    juce::AudioProcessorValueTreeState& getParameterTree() noexcept        { return parameters; }
    const juce::AudioProcessorValueTreeState& getParameterTree() const noexcept { return parameters; }

    // The editor's size factor, saved with the state.
    float getGuiSize() const noexcept                                      { return guiSize; }
    void setGuiSize (float newGuiSize) noexcept                            { guiSize = newGuiSize; }

    // The LFO shape switch also writes the oscillator's shape number (1 to 5)
    // straight away, ahead of the next block's read of "lfo_shape".
    void setOscillatorShape (int shapeNumber) noexcept;

    // What a host adds to the parameters while it modulates them; the audio
    // path reads every modulatable parameter through it.
    ParameterModulation& getModulation() noexcept                          { return modulation; }

    // The host's mappings and automation of each parameter, shown on the controls.
    ParameterIndications& getIndications() noexcept                        { return indications; }

    // The preset applied last, for the options menu's tick and tooltip.
    const AppliedPreset& getAppliedPreset() const noexcept                 { return appliedPreset; }

    // Set by a host that can show its own menu for a parameter: asks it to,
    // at a position in the plug-in window's pixels. Message thread only.
    using HostParameterMenu = std::function<void (const juce::String& parameterId, juce::Point<int> positionInWindow)>;
    void setHostParameterMenu (HostParameterMenu menu)                     { showHostParameterMenu = std::move (menu); }
    const HostParameterMenu& getHostParameterMenu() const noexcept         { return showHostParameterMenu; }

    // The all-pass chains use fused multiply-adds where the processor has them:
    // much faster with many poles, with results that differ from the plain
    // multiply-then-add arithmetic in the last bits only. On by default.
    void setFusedChains (bool useFused) noexcept                           { useFusedChains = useFused; }

    // After a block: its input was silence and nothing rings any more, so
    // silence in gives exactly silence out until something else comes in.
    // Audio thread.
    bool isAtRest() const noexcept                                         { return atRest; }

    // The tail (as getTailLengthSeconds) for the settings of the last block,
    // kept up to date by the audio thread at no cost while they stay.
    double getTailOfLastBlock() const noexcept                             { return lastBlockTail.seconds.load (std::memory_order_relaxed); }

    // Silent blocks at rest skip the chains and only move the oscillator;
    // the output is the same either way. On by default; the tests and
    // benchmarks compare against the chains doing all the work.
    void setRestShortcut (bool useShortcut) noexcept                       { restShortcut = useShortcut; }

private:
    // The tests look at the processing state through this.
    friend struct SolvanePhaserAudioProcessorProbe;

    // Fills the fourteen parameter pointers as it builds the parameters.
    juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    juce::AudioParameterFloat* minFreqParam = nullptr;
    juce::AudioParameterFloat* maxFreqParam = nullptr;
    juce::AudioParameterInt* polesParam = nullptr;
    juce::AudioParameterFloat* feedbackParam = nullptr;
    juce::AudioParameterFloat* stereoWidthParam = nullptr;
    juce::AudioParameterFloat* mixAmountParam = nullptr;
    juce::AudioParameterFloat* lfoSpeedParam = nullptr;
    juce::AudioParameterBool* lfoSyncParam = nullptr;
    juce::AudioParameterFloat* lfoAmountParam = nullptr;
    juce::AudioParameterChoice* lfoShapeParam = nullptr;
    juce::AudioParameterFloat* depthParam = nullptr;
    juce::AudioParameterFloat* gainParam = nullptr;
    juce::AudioParameterBool* manualParam = nullptr;
    juce::AudioParameterFloat* phaseParam = nullptr;

    float guiSize = defaultGuiSize;

    ParameterModulation modulation;
    AppliedPreset appliedPreset;
    ParameterIndications indications;
    HostParameterMenu showHostParameterMenu;
    orbm::Legacy::LFO lfo;
    juce::AudioProcessorValueTreeState parameters;

    double sampleRate = 44100.0;
    std::array<std::array<AllPassStage, maxPoles>, 2> stages {};
    float lastMix = 1.0f;
    float lastGain = 1.0f;
    float lastPhase = 2.0f;
    float feedbackSample[2] = { 0.0f, 0.0f };

    bool useFusedChains = true;
    bool restShortcut = true;
    bool atRest = false;

    // The tail of the last block's settings, worked out again only when they change.
    struct BlockTail
    {
        int numPoles = 0;
        float feedback = -1.0f, lowN = -1.0f;
        double rate = 0.0;
        std::atomic<double> seconds { 0.0 };
    };

    BlockTail lastBlockTail;

    double tailSeconds (const PhaserCore::BlockSettings& settings) const;
    void updateBlockTail (const PhaserCore::BlockSettings& settings);

    template <typename Sample>
    void process (juce::AudioBuffer<Sample>& buffer);

    // What a block reads once from the parameters, in the core's units.
    PhaserCore::BlockSettings readBlockSettings() const;

    // The stages' states to and from the core's chains around a block.
    void loadChains (PhaserCore::ChannelChain* chains, int numChannels, int numPoles) const;
    void storeChains (const PhaserCore::ChannelChain* chains, int numChannels, int numPoles, bool anySamples);

    // The ".uidefault" size factor, or the built-in default when the file is
    // missing or does not hold a usable factor.
    static float readDefaultGuiSize();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SolvanePhaserAudioProcessor)
};
