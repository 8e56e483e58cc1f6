/*
 * Checks the processor's parameters as a host sees them: ids, names, ranges and defaults in host
 * order, the texts shown for values, the parsing of typed texts back into values, and the
 * processor's fixed answers and bus layouts. Most checks build a fresh SolvanePhaserAudioProcessor
 * and move parameters only through the normalised 0 to 1 form, via setPlain, so the conversion is
 * tested along with the value. lfo_sync is set before lfo_speed wherever the speed's text matters,
 * because the same speed reads as a tempo division when synced and in hertz when not.
 */
#include "ParameterIds.h"
#include "SolvanePhaserAudioProcessor.h"
#include "TempoDivision.h"
#include "processor/ProcessorProbe.h"

#include <gtest/gtest.h>

namespace
{
// One row of parameterTable: min, max and defaultValue are in the parameter's own units, and
// defaultText is what the host shows for that default.
struct ExpectedParameter
{
    const char* id;
    const char* name;
    float min, max, defaultValue;
    const char* defaultText;
};

// Host order, names, ranges in the parameters' own units, defaults and their texts.
const ExpectedParameter parameterTable[] = {
    { "min_freq",     "Minimum frequency",   50.0f,   4000.0f,  303.0f,   "303 Hz" },
    { "max_freq",     "Maximum frequency",   4000.0f, 18000.0f, 10000.0f, "10000 Hz" },
    { "poles",        "Number of poles",     4.0f,    64.0f,    14.0f,    "14 poles" },
    { "feedback",     "Feedback amount",     1.0f,    101.0f,   24.0f,    "23.0%" },
    { "stereo_width", "Stereo Phase Offset", 1.0f,    101.0f,   51.0f,    "50.0%" },
    { "lfo_sync",     "LFO Sync",            0.0f,    1.0f,     0.0f,     "Off" },
    { "lfo_speed",    "LFO Speed",           0.0f,    31.75f,   1.0f,     "1.00 Hz" },
    { "lfo_amount",   "LFO Amount",          -100.0f, 100.0f,   50.0f,    "+50%" },
    { "lfo_shape",    "LFO Shape",           0.0f,    4.0f,     1.0f,     "Triangle" },
    { "depth",        "Phaser Depth",        0.0f,    100.0f,   50.0f,    "50%" },
    { "manual",       "Manual Mode",         0.0f,    1.0f,     0.0f,     "Off" },
    { "phase",        "Manual Phase",        1.0f,    3.0f,     2.0f,     "0.00" },
    { "mix_amount",   "Mix Amount",          1.0f,    101.0f,   101.0f,   "100W/0D" },
    { "gain",         "Output Gain",         -30.0f,  6.0f,     0.0f,     "0.0 dB" },
};

// Looks a parameter up by id in the tree; an id the tree lacks is reported through the EXPECT with
// the id as its message.
juce::RangedAudioParameter& param (SolvanePhaserAudioProcessor& p, const char* id)
{
    auto* found = p.getParameterTree().getParameter (id);
    EXPECT_NE (found, nullptr) << id;
    return *found;
}

// Sets a parameter as a host does: through the normalised value.
void setPlain (SolvanePhaserAudioProcessor& p, const char* id, float plain)
{
    auto& rp = param (p, id);
    rp.setValueNotifyingHost (rp.convertTo0to1 (plain));
}

juce::String textOf (SolvanePhaserAudioProcessor& p, const char* id)
{
    auto& rp = param (p, id);
    return rp.getText (rp.getValue(), 0);
}
}

// The table's order is the host order: parameter i of getParameters() must match row i, and the
// counts must agree before the loop indexes both.
TEST (Parameters, TableOfIdsNamesRangesAndDefaults)
{
    SolvanePhaserAudioProcessor p;
    const auto& all = p.getParameters();
    ASSERT_EQ (all.size(), (int) std::size (parameterTable));

    for (size_t i = 0; i < std::size (parameterTable); ++i)
    {
        const auto& expected = parameterTable[i];
        // Every parameter must be ranged, so the range and text checks below apply to all of them.
        auto* rp = dynamic_cast<juce::RangedAudioParameter*> (all[(int) i]);
        ASSERT_NE (rp, nullptr);
        SCOPED_TRACE (expected.id);

        EXPECT_EQ (rp->getParameterID(), expected.id);
        // 100 characters is room enough for every name here, so the full name is compared.
        EXPECT_EQ (rp->getName (100), expected.name);
        EXPECT_EQ (rp->getLabel(), "");
        EXPECT_TRUE (rp->isAutomatable());
        EXPECT_FALSE (rp->isMetaParameter());
        EXPECT_EQ (rp->getVersionHint(), 1);
        EXPECT_FLOAT_EQ (rp->getNormalisableRange().start, expected.min);
        EXPECT_FLOAT_EQ (rp->getNormalisableRange().end, expected.max);
        // The default survives the trip through the normalised form exactly.
        EXPECT_EQ (rp->convertFrom0to1 (rp->getDefaultValue()), expected.defaultValue);
        // A fresh processor sits at its defaults, so the default's text and the current text must
        // agree. The table shows several texts offset from the stored value: feedback stores 24
        // and reads 23.0%, stereo_width 51 reads 50.0%, mix_amount 101 reads 100W/0D, and phase 2
        // reads 0.00.
        EXPECT_EQ (rp->getText (rp->getDefaultValue(), 0), expected.defaultText);
        EXPECT_EQ (rp->getCurrentValueAsText(), expected.defaultText);
    }
}

// The probe's copied pointers must be the very objects the tree holds, so the processor reads the
// same parameters the host writes.
TEST (Parameters, ProcessorMembersPointAtTheirParameters)
{
    SolvanePhaserAudioProcessor p;
    EXPECT_EQ ((juce::RangedAudioParameter*) probe (p).minFreqParam, p.getParameterTree().getParameter ("min_freq"));
    EXPECT_EQ ((juce::RangedAudioParameter*) probe (p).polesParam, p.getParameterTree().getParameter ("poles"));
    EXPECT_EQ ((juce::RangedAudioParameter*) probe (p).lfoShapeParam, p.getParameterTree().getParameter ("lfo_shape"));
    EXPECT_EQ ((juce::RangedAudioParameter*) probe (p).gainParam, p.getParameterTree().getParameter ("gain"));
    EXPECT_EQ ((juce::RangedAudioParameter*) probe (p).phaseParam, p.getParameterTree().getParameter ("phase"));
    // Pins the oscillator's shape on a fresh processor at 2, a separate number from the lfo_shape
    // choice default of index 1 (Triangle).
    EXPECT_EQ (probe (p).lfo.shape.load(), 2);
}

TEST (Parameters, ValueTexts)
{
    struct Case { const char* id; float value; bool synced; const char* text; };
    const Case cases[] = {
        { "lfo_speed", 0.0f,   true,  "1/16" },
        { "lfo_speed", 5.0f,   true,  "1 bar" },
        { "lfo_speed", 10.5f,  true,  "2 bars" },
        { "lfo_speed", 11.0f,  true,  "1/8 Triplet" },
        { "lfo_speed", 21.5f,  true,  "1/16 Dotted" },
        { "lfo_speed", 22.5f,  true,  "1/4 Dotted" },
        { "lfo_speed", 1.0f,   true,  "1/4" },
        { "lfo_speed", 31.75f, true,  "2 bars Dotted" },
        { "lfo_speed", 31.75f, false, "31.75 Hz" },
        { "mix_amount", 1.0f,  false, "0W/100D" },
        { "mix_amount", 34.3f, false, "33W/67D" },
        { "lfo_amount", -0.5f, false, "0%" },
        { "lfo_amount", -30.0f, false, "-30%" },
        { "lfo_amount", 0.0f,  false, "0%" },
        { "gain", 6.0f,        false, "+6.0 dB" },
        { "gain", -30.0f,      false, "-30.0 dB" },
        { "phase", 1.0f,       false, "-1.00" },
        { "feedback", 101.0f,  false, "100.0%" },
        { "min_freq", 303.9f,  false, "303 Hz" },
        { "depth", 99.9f,      false, "99%" },
    };

    for (const auto& c : cases)
    {
        SolvanePhaserAudioProcessor p;
        setPlain (p, "lfo_sync", c.synced ? 1.0f : 0.0f);
        setPlain (p, c.id, c.value);
        EXPECT_EQ (textOf (p, c.id), c.text) << c.id << " at " << c.value;
    }
}

// Walks all 96 tempo divisions: 32 base lengths in three bands, so index k takes base[(k - 1) %
// 32] and band (k - 1) / 32; for example, k = 40 gives "1/2 Triplet". The band of index k starts
// at speed (k - 1) / 3, and the added 1e-4 keeps the probe inside it because a third is not exact
// in float.
TEST (Parameters, AllNinetySixDivisionTexts)
{
    const char* base[] = { "1/16", "1/8", "3/16", "1/4", "5/16", "3/8", "7/16", "1/2", "9/16", "5/8", "11/16",
                           "3/4", "13/16", "7/8", "15/16", "1 bar", "17/16", "9/8", "19/16", "5/4", "21/16",
                           "11/8", "23/16", "3/2", "25/16", "13/8", "27/16", "7/4", "29/16", "15/8", "31/16",
                           "2 bars" };
    const char* bands[] = { "", " Triplet", " Dotted" };

    SolvanePhaserAudioProcessor p;
    setPlain (p, "lfo_sync", 1.0f);

    for (int k = 1; k <= 96; ++k)
    {
        const juce::String expected = juce::String (base[(k - 1) % 32]) + bands[(k - 1) / 32];
        EXPECT_EQ (TempoDivision::fromIndex (k).getText(), expected);

        // The lowest and the centre speed of the band both select it.
        EXPECT_EQ (TempoDivision::fromSpeed ((float) (k - 1) / 3.0f + 1.0e-4f).index, k);
        // Setting the centre speed through the parameter checks the processor's own text path as
        // well as TempoDivision.
        setPlain (p, "lfo_speed", TempoDivision::fromIndex (k).centreSpeed());
        EXPECT_EQ (textOf (p, "lfo_speed"), expected);
    }
}

// Hosts enter a text, store the value it parses to and show the text again:
// every text the plug-in shows must survive that, and so must the bare number.
TEST (Parameters, TextToValueIsTheInverseOfTheValueText)
{
    // typed is what a user enters and shown is what the host displays after storing the parsed
    // value. The cases include bare numbers taken in the shown units, lower-case words matched
    // regardless of case, and "-0.0 dB" shown as "0.0 dB".
    struct Case { const char* id; bool synced; const char* typed; const char* shown; };
    const Case cases[] = {
        { "feedback", false, "23.0%", "23.0%" },
        { "feedback", false, "23", "23.0%" },
        { "stereo_width", false, "50.0%", "50.0%" },
        { "phase", false, "0.00", "0.00" },
        { "phase", false, "-1.00", "-1.00" },
        { "phase", false, "0.5", "0.50" },
        { "mix_amount", false, "100W/0D", "100W/0D" },
        { "mix_amount", false, "33W/67D", "33W/67D" },
        { "mix_amount", false, "0W/100D", "0W/100D" },
        { "mix_amount", false, "50", "50W/50D" },
        { "lfo_speed", true, "1/16 Dotted", "1/16 Dotted" },
        { "lfo_speed", true, "2 bars dotted", "2 bars Dotted" },
        { "lfo_speed", true, "1/4", "1/4" },
        { "lfo_speed", false, "1.00 Hz", "1.00 Hz" },
        { "lfo_speed", false, "2.5", "2.50 Hz" },
        { "lfo_amount", false, "+50%", "+50%" },
        { "lfo_amount", false, "-30%", "-30%" },
        { "lfo_amount", false, "0%", "0%" },
        { "gain", false, "+6.0 dB", "+6.0 dB" },
        { "gain", false, "0.0 dB", "0.0 dB" },
        { "gain", false, "-0.0 dB", "0.0 dB" },
        { "gain", false, "-12.3", "-12.3 dB" },
        { "min_freq", false, "303 Hz", "303 Hz" },
        { "max_freq", false, "12345 Hz", "12345 Hz" },
        { "poles", false, "14 poles", "14 poles" },
        { "depth", false, "7%", "7%" },
        { "lfo_sync", false, "On", "On" },
        { "manual", false, "Off", "Off" },
        { "lfo_shape", false, "Random", "Random" },
        { "lfo_shape", false, "square", "Square" },
    };

    // getValueForText returns a normalised value, stored the way a host stores it.
    for (const auto& c : cases)
    {
        SolvanePhaserAudioProcessor p;
        setPlain (p, "lfo_sync", c.synced ? 1.0f : 0.0f);
        auto& rp = param (p, c.id);
        rp.setValueNotifyingHost (rp.getValueForText (c.typed));
        EXPECT_EQ (textOf (p, c.id), c.shown) << c.id << " typed " << c.typed;
    }
}

// Fuzzes every parameter in both sync states: i = 0 and 1 pin the ends of the range, the rest are
// random normalised values, and the fixed seed 7 makes a failure repeat on every run. Each shown
// text must parse back to a value that shows the same text.
TEST (Parameters, EveryShownTextRoundTripsAcrossTheRange)
{
    SolvanePhaserAudioProcessor p;
    juce::Random random (7);

    for (bool synced : { false, true })
    {
        setPlain (p, "lfo_sync", synced ? 1.0f : 0.0f);

        for (auto* rp : p.getParameterTree().processor.getParameters())
        {
            auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (rp);

            for (int i = 0; i < 200; ++i)
            {
                const float normalised = i == 0 ? 0.0f : (i == 1 ? 1.0f : random.nextFloat());
                const auto text = ranged->getText (normalised, 0);
                const auto back = ranged->getText (ranged->getValueForText (text), 0);
                EXPECT_EQ (back, text) << ranged->getParameterID() << " at " << normalised;
            }
        }
    }
}

// Only matching mono or stereo on input and output is accepted; a change of channel count, a
// disabled bus or a three-channel LCR layout is refused.
TEST (Processor, BusLayouts)
{
    using Set = juce::AudioChannelSet;
    struct Case { Set in, out; bool accepted; };
    const Case cases[] = {
        { Set::mono(), Set::mono(), true },
        { Set::stereo(), Set::stereo(), true },
        { Set::mono(), Set::stereo(), false },
        { Set::stereo(), Set::mono(), false },
        { Set::disabled(), Set::stereo(), false },
        { Set::disabled(), Set::disabled(), false },
        { Set::createLCR(), Set::createLCR(), false },
    };

    SolvanePhaserAudioProcessor p;

    for (const auto& c : cases)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (c.in);
        layout.outputBuses.add (c.out);
        EXPECT_EQ (p.checkBusesLayoutSupported (layout), c.accepted)
            << c.in.getDescription() << " -> " << c.out.getDescription();
    }
}

// Answers of a fresh, unprepared processor: a single program named Default that setCurrentProgram
// cannot leave, no latency, a stereo input and 44100 Hz as the sample rate. lastPhase starts at 2,
// the phase parameter's default.
TEST (Processor, FixedAnswers)
{
    SolvanePhaserAudioProcessor p;
    EXPECT_EQ (p.getName(), "solvanePhaser");
    EXPECT_TRUE (p.supportsDoublePrecisionProcessing());
    EXPECT_TRUE (p.acceptsMidi());
    EXPECT_FALSE (p.producesMidi());
    EXPECT_FALSE (p.isMidiEffect());
    EXPECT_TRUE (p.hasEditor());
    EXPECT_EQ (p.getNumPrograms(), 1);
    EXPECT_EQ (p.getCurrentProgram(), 0);
    p.setCurrentProgram (3);
    EXPECT_EQ (p.getCurrentProgram(), 0);
    EXPECT_EQ (p.getProgramName (0), "Default");
    EXPECT_EQ (p.getLatencySamples(), 0);
    EXPECT_EQ (p.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (p.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (p.getTotalNumInputChannels(), 2);
    EXPECT_EQ (probe (p).sampleRate, 44100.0);
    EXPECT_EQ (probe (p).lastMix, 1.0f);
    EXPECT_EQ (probe (p).lastGain, 1.0f);
    EXPECT_EQ (probe (p).lastPhase, 2.0f);
}

// Round values come back exactly from the normalised form; any other value of
// a continuous range is kept as it is, not rounded to a grid.
TEST (Parameters, ContinuousValuesSurviveTheNormalisedForm)
{
    // Values off any grid, such as mix_amount 71.7734375, come back within about two float steps
    // relative to the value, about 1.4e-5 for that one.
    struct Case { const char* id; float value; };
    const Case cases[] = {
        { "lfo_speed", 1.0f }, { "lfo_speed", 0.32908684f }, { "lfo_speed", 5.8525944f },
        { "lfo_amount", 1.0f }, { "lfo_amount", -33.3f }, { "depth", 74.70625f },
        { "mix_amount", 71.7734375f }, { "mix_amount", 29.0f },
    };

    for (const auto& c : cases)
    {
        SolvanePhaserAudioProcessor p;
        auto& rp = param (p, c.id);
        EXPECT_NEAR (rp.convertFrom0to1 (rp.convertTo0to1 (c.value)), c.value, std::abs (c.value) * 2.0e-7f)
            << c.id << " " << c.value;

        // Whole numbers such as 1.0 and 29.0 must come back bit for bit, so a round value set by a
        // host lands exactly.
        if (c.value == std::round (c.value))
        {
            EXPECT_EQ (rp.convertFrom0to1 (rp.convertTo0to1 (c.value)), c.value) << c.id;
        }
    }
}
