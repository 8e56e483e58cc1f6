#include "SolvanePhaserAudioProcessor.h"

#include "Decay.h"
#include "HostState.h"
#include "PresetFolders.h"
#include "StateDocument.h"

#include <cmath>
#include <cstdint>
#include <limits>

SolvanePhaserAudioProcessor::SolvanePhaserAudioProcessor()
    : AudioProcessorBase (BusesProperties()
                              .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                              .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr, "solvanePhaser", createParameterLayout())
{
    guiSize = readDefaultGuiSize();

    // Matches the default choice of "lfo_shape" ("Triangle").
    lfo.shape.store (2, std::memory_order_relaxed);
}

SolvanePhaserAudioProcessor::~SolvanePhaserAudioProcessor() = default;

float SolvanePhaserAudioProcessor::readDefaultGuiSize()
{
    const auto file = getDataFolder().getChildFile (".uidefault");

    if (! file.existsAsFile())
        return defaultGuiSize;

    const auto factor = (float) file.loadFileAsString().getDoubleValue();

    // A factor of zero, a negative one or a runaway one would make an unusable editor.
    if (! std::isfinite (factor) || factor < (float) HostState::minGuiSize || factor > (float) HostState::maxGuiSize)
        return defaultGuiSize;

    return factor;
}

const juce::String SolvanePhaserAudioProcessor::getName() const   { return "solvanePhaser"; }

void SolvanePhaserAudioProcessor::prepareToPlay (double newSampleRate, int)
{
    sampleRate = newSampleRate;
    lfo.lfoSampleRate = newSampleRate;
    lfo.phase = 0.0;
    lfo.slewSamples = 10.0;
}

void SolvanePhaserAudioProcessor::releaseResources() {}

// Every stage, not only those in use: fewer poles now and more later would
// bring back what the unused ones hold.
void SolvanePhaserAudioProcessor::reset()
{
    for (auto& channel : stages)
        for (auto& stage : channel)
            stage.state = 0.0;

    feedbackSample[0] = feedbackSample[1] = 0.0f;
}

void SolvanePhaserAudioProcessor::setOscillatorShape (int shapeNumber) noexcept
{
    lfo.shape.store (shapeNumber, std::memory_order_relaxed);
}

// The processBlock overrides live in SolvanePhaserProcessing.cpp.

bool SolvanePhaserAudioProcessor::supportsDoublePrecisionProcessing() const   { return true; }
double SolvanePhaserAudioProcessor::getTailLengthSeconds() const              { return tailSeconds (readBlockSettings()); }
double SolvanePhaserAudioProcessor::tailSeconds (const PhaserCore::BlockSettings& settings) const
{
    const double samples = PhaserCore::tailSamples (settings.numPoles, settings.feedback, settings.lowN);

    // Hosts count a tail in samples, in 32 bits at most: anything longer is endless to them.
    if (! (samples < (double) std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<double>::infinity();

    return samples / sampleRate;
}

void SolvanePhaserAudioProcessor::updateBlockTail (const PhaserCore::BlockSettings& settings)
{
    auto& t = lastBlockTail;

    if (settings.numPoles == t.numPoles && settings.feedback == t.feedback && settings.lowN == t.lowN && sampleRate == t.rate)
        return;

    t.numPoles = settings.numPoles;
    t.feedback = settings.feedback;
    t.lowN = settings.lowN;
    t.rate = sampleRate;
    t.seconds.store (tailSeconds (settings), std::memory_order_relaxed);
}

bool SolvanePhaserAudioProcessor::acceptsMidi() const                         { return true; }
bool SolvanePhaserAudioProcessor::producesMidi() const                        { return false; }
bool SolvanePhaserAudioProcessor::isMidiEffect() const                        { return false; }

// createEditor is defined with the editor, in the plug-in's top layer: the
// processor knows nothing of the editor's classes.

bool SolvanePhaserAudioProcessor::hasEditor() const                           { return true; }

int SolvanePhaserAudioProcessor::getNumPrograms()                             { return 1; }
int SolvanePhaserAudioProcessor::getCurrentProgram()                          { return 0; }
void SolvanePhaserAudioProcessor::setCurrentProgram (int)                     {}
// The one program carries a name: hosts and Steinberg's validator treat an
// unnamed program as a fault. It changes nothing else; the state holds no
// program.
const juce::String SolvanePhaserAudioProcessor::getProgramName (int)          { return "Default"; }
void SolvanePhaserAudioProcessor::changeProgramName (int, const juce::String&) {}

void SolvanePhaserAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    HostState::write (parameters, guiSize, destData);
}

void SolvanePhaserAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    HostState::restore (parameters, guiSize, data, sizeInBytes);
}

void SolvanePhaserAudioProcessor::loadPresetXml (const juce::String& xmlText)
{
    StateDocument::applyText (parameters, xmlText);
}

bool SolvanePhaserAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();

    if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
        return false;

    return layouts.getMainInputChannelSet() == output;
}
