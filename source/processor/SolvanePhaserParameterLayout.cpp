/*
 * Builds the plug-in's fourteen parameters and, through make, writes a typed pointer to each into
 * the processor's fields, so the audio path can read values straight from those pointers. Each
 * parameter gets an ID with the shared version hint, a range, a default and text functions from
 * ParameterTexts that show and parse its value. The pointer fields stay null until this has run.
 * The speed parameter's text functions also read the sync switch's pointer each time a text is
 * asked for.
 */
#include "SolvanePhaserAudioProcessor.h"

#include "ParameterIds.h"
#include "ParameterRange.h"
#include "ParameterTexts.h"

namespace
{
    // Shared by every parameter ID below, so all fourteen report the same version hint.
    constexpr int versionHint = 1;

    juce::ParameterID idOf (const char* id) { return { id, versionHint }; }

    using FloatText = juce::String (*) (float);
    using FloatValue = float (*) (const juce::String&);

    // Wraps the plain conversion functions in the lambdas JUCE's float attributes take; the
    // maximum-length argument is ignored.
    juce::AudioParameterFloatAttributes floatTexts (FloatText toText, FloatValue toValue)
    {
        return juce::AudioParameterFloatAttributes()
            .withStringFromValueFunction ([toText] (float v, int) { return toText (v); })
            .withValueFromStringFunction ([toValue] (const juce::String& t) { return toValue (t); });
    }

    // Only the value-to-text direction is replaced for switches.
    juce::AudioParameterBoolAttributes onOffTexts()
    {
        return juce::AudioParameterBoolAttributes()
            .withStringFromValueFunction ([] (bool v, int) { return ParameterTexts::onOff (v); });
    }

    // A shape typed in any case ("square") picks that shape.
    const juce::StringArray shapeNames { "Sine", "Triangle", "Square", "Ramp", "Random" };

    // Creates the parameter, stores its raw pointer in the given processor field and passes
    // ownership on to the layout.
    template <typename Param, typename... Args>
    std::unique_ptr<Param> make (Param*& observer, Args&&... args)
    {
        auto param = std::make_unique<Param> (std::forward<Args> (args)...);
        observer = param.get();
        return param;
    }
}

juce::AudioProcessorValueTreeState::ParameterLayout SolvanePhaserAudioProcessor::createParameterLayout()
{
    namespace T = ParameterTexts;
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    // The minimum and maximum ranges meet only at 4000 Hz; readBlockSettings still sorts the two
    // and widens an equal pair by 1 Hz.
    layout.add (make (minFreqParam, idOf (ParameterIds::minFreq), "Minimum frequency",
                      makeLinearRange (50.0f, 4000.0f, 0.1), 303.0f, floatTexts (T::hertzWhole, T::hertzWholeValue)));

    layout.add (make (maxFreqParam, idOf (ParameterIds::maxFreq), "Maximum frequency",
                      makeLinearRange (4000.0f, 18000.0f, 0.1), 10000.0f, floatTexts (T::hertzWhole, T::hertzWholeValue)));

    // Whole poles from 4 to 64; readBlockSettings clamps the modulated count again to the core's
    // maximum.
    layout.add (make (polesParam, idOf (ParameterIds::poles), "Number of poles", 4, 64, 14,
                      juce::AudioParameterIntAttributes()
                          .withStringFromValueFunction ([] (int v, int) { return T::poles (v); })
                          .withValueFromStringFunction ([] (const juce::String& t) { return T::polesValue (t); })));

    // One-based percent: the audio path subtracts 1 and divides by 100, so the default 24 becomes
    // 0.23 and 101 becomes 1.0.
    layout.add (make (feedbackParam, idOf (ParameterIds::feedback), "Feedback amount",
                      makeLinearRange (1.0f, 101.0f, 0.01), 24.0f, floatTexts (T::offsetPercent, T::offsetPercentValue)));

    // Same offset as feedback: the default 51 becomes 0.5.
    layout.add (make (stereoWidthParam, idOf (ParameterIds::stereoWidth), "Stereo Phase Offset",
                      makeLinearRange (1.0f, 101.0f, 0.00001), 51.0f, floatTexts (T::offsetPercent, T::offsetPercentValue)));

    // Its pointer is also read by the speed parameter's text functions.
    layout.add (make (lfoSyncParam, idOf (ParameterIds::lfoSync), "LFO Sync", false, onOffTexts()));

    // The speed reads as Hz or as a tempo division depending on the sync switch at
    // the moment the text is asked for.
    layout.add (make (lfoSpeedParam, idOf (ParameterIds::lfoSpeed), "LFO Speed",
                      makeLinearRange (0.0f, 31.75f, 0.0), 1.0f,
                      juce::AudioParameterFloatAttributes()
                          .withStringFromValueFunction ([this] (float v, int) { return T::lfoSpeed (v, lfoSyncParam->get()); })
                          .withValueFromStringFunction ([this] (const juce::String& t) { return T::lfoSpeedValue (t, lfoSyncParam->get()); })));

    // Divided by 100 for the oscillator, so the default 50 gives an amount of 0.5.
    layout.add (make (lfoAmountParam, idOf (ParameterIds::lfoAmount), "LFO Amount",
                      makeLinearRange (-100.0f, 100.0f, 0.0), 50.0f,
                      floatTexts (T::signedPercentWhole, T::signedPercentWholeValue)));

    // Default index 1 is Triangle; the audio path stores index + 1 as the oscillator's shape
    // number, so Sine is 1 and Random 5. A name that matches no shape gives -1 from indexOf.
    layout.add (make (lfoShapeParam, idOf (ParameterIds::lfoShape), "LFO Shape",
                      shapeNames, 1,
                      juce::AudioParameterChoiceAttributes()
                          .withValueFromStringFunction ([] (const juce::String& t) { return shapeNames.indexOf (t.trim(), true); })));

    // Divided by 100 into the core's depth of 0 to 1.
    layout.add (make (depthParam, idOf (ParameterIds::depth), "Phaser Depth",
                      makeLinearRange (0.0f, 100.0f, 0.0), 50.0f, floatTexts (T::percentWhole, T::percentWholeValue)));

    layout.add (make (manualParam, idOf (ParameterIds::manual), "Manual Mode", false, onOffTexts()));

    // Runs from 1 to 3 with the default 2 in the middle, shown through the centred-phase text.
    layout.add (make (phaseParam, idOf (ParameterIds::phase), "Manual Phase",
                      makeLinearRange (1.0f, 3.0f, 0.0001), 2.0f, floatTexts (T::centredPhase, T::centredPhaseValue)));

    // Uses the same one-based offset as feedback; the default 101 is the top of the range.
    layout.add (make (mixAmountParam, idOf (ParameterIds::mixAmount), "Mix Amount",
                      makeLinearRange (1.0f, 101.0f, 0.0), 101.0f, floatTexts (T::wetDry, T::wetDryValue)));

    // Output gain in decibels, from -30 to +6, starting at 0.
    layout.add (make (gainParam, idOf (ParameterIds::gain), "Output Gain",
                      makeLinearRange (-30.0f, 6.0f, 0.1), 0.0f, floatTexts (T::signedDecibels, T::signedDecibelsValue)));

    return layout;
}
