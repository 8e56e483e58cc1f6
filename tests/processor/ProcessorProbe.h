/*
 * Binds to one processor at construction: the fourteen parameter pointers are copied, and every
 * other member is a reference. Reading through a probe therefore shows the processor's current
 * state, and writing through it changes the processor, as the preset tests do with
 * userPresetNames. A probe must not outlive its processor.
 */
#pragma once

// The tests' view of what the processor keeps to itself: the typed parameter
// pointers, the oscillator, the all-pass stages and what a block leaves for
// the next one, and the user preset list.

#include "SolvanePhaserAudioProcessor.h"

struct SolvanePhaserAudioProcessorProbe
{
    explicit SolvanePhaserAudioProcessorProbe (SolvanePhaserAudioProcessor& p)
        : minFreqParam (p.minFreqParam), maxFreqParam (p.maxFreqParam), polesParam (p.polesParam),
          feedbackParam (p.feedbackParam), stereoWidthParam (p.stereoWidthParam), mixAmountParam (p.mixAmountParam),
          lfoSpeedParam (p.lfoSpeedParam), lfoSyncParam (p.lfoSyncParam), lfoAmountParam (p.lfoAmountParam),
          lfoShapeParam (p.lfoShapeParam), depthParam (p.depthParam), gainParam (p.gainParam),
          manualParam (p.manualParam), phaseParam (p.phaseParam),
          lfo (p.lfo), sampleRate (p.sampleRate), stages (p.stages),
          lastMix (p.lastMix), lastGain (p.lastGain), lastPhase (p.lastPhase), feedbackSample (p.feedbackSample),
          userPresetNames (p.userPresetNames)
    {
    }

    juce::AudioParameterFloat* const minFreqParam;
    juce::AudioParameterFloat* const maxFreqParam;
    juce::AudioParameterInt* const polesParam;
    juce::AudioParameterFloat* const feedbackParam;
    juce::AudioParameterFloat* const stereoWidthParam;
    juce::AudioParameterFloat* const mixAmountParam;
    juce::AudioParameterFloat* const lfoSpeedParam;
    juce::AudioParameterBool* const lfoSyncParam;
    juce::AudioParameterFloat* const lfoAmountParam;
    juce::AudioParameterChoice* const lfoShapeParam;
    juce::AudioParameterFloat* const depthParam;
    juce::AudioParameterFloat* const gainParam;
    juce::AudioParameterBool* const manualParam;
    juce::AudioParameterFloat* const phaseParam;

    orbm::Legacy::LFO& lfo;
    double& sampleRate;
    // Two arrays of maxPoles stages each, bound by reference, so their state is the processor's
    // own.
    std::array<std::array<AllPassStage, SolvanePhaserAudioProcessor::maxPoles>, 2>& stages;
    float& lastMix;
    float& lastGain;
    float& lastPhase;
    // A reference to an array of exactly two floats, so the size is part of the type.
    float (&feedbackSample)[2];

    std::vector<juce::String>& userPresetNames;
};

// Returns by value; since it holds only pointers and references, a probe is cheap to build inside
// each expression, as in probe (p).lfo.
inline SolvanePhaserAudioProcessorProbe probe (SolvanePhaserAudioProcessor& p)
{
    return SolvanePhaserAudioProcessorProbe (p);
}
