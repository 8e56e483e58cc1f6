#include "PhaserTestSupport.h"
#include "processor/ProcessorProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace phasertest;

namespace
{
// The all-pass coefficient for a frequency as a fraction of Nyquist.
double coefficientFor (double hz, double rate = 48000.0)
{
    const double p = hz / (rate / 2.0);
    return (1.0 - p) / (1.0 + p);
}

template <typename Sample>
bool allFinite (const juce::AudioBuffer<Sample>& buffer)
{
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int j = 0; j < buffer.getNumSamples(); ++j)
            if (! std::isfinite (buffer.getSample (c, j)))
                return false;

    return true;
}
} // namespace

TEST (PhaserProcessing, ManualSweepGivesTheCoefficientOfItsFrequency)
{
    struct Case { float minHz, maxHz, phase, stereoWidth; double channel0Hz, channel1Hz; };
    // The parameter ranges put 4000 Hz between the two limits, so only the
    // equal pair at 4000 Hz needs the one-hertz widening.
    const Case cases[] = {
        { 1000.0f, 5000.0f, 2.0f, 1.0f,  3000.0, 3000.0 },  // centre, no offset
        { 1000.0f, 5000.0f, 1.0f, 1.0f,  1000.0, 1000.0 },  // bottom
        { 1000.0f, 5000.0f, 3.0f, 1.0f,  5000.0, 5000.0 },  // top
        { 1000.0f, 5000.0f, 2.0f, 51.0f, 3000.0, 4000.0 },  // offset 0.5
        { 1000.0f, 5000.0f, 2.8f, 51.0f, 4600.0, 4400.0 },  // 0.8 + 0.5 reflects to 0.7
        { 4000.0f, 4000.0f, 1.0f, 1.0f,  4000.0, 4000.0 },  // equal limits sweep 4000..4001 Hz
        { 4000.0f, 4000.0f, 3.0f, 1.0f,  4001.0, 4001.0 },
    };

    for (const auto& c : cases)
    {
        auto p = makeProcessor();
        set (*p, "manual", 1.0f);
        set (*p, "min_freq", c.minHz);
        set (*p, "max_freq", c.maxHz);
        set (*p, "phase", c.phase);
        set (*p, "stereo_width", c.stereoWidth);

        auto buffer = noise<float> (2, 512, 3);
        process (*p, buffer);

        // The phase ramp lands on its target on the last sample, which leaves
        // its coefficient in every stage in use, and only there.
        SCOPED_TRACE (testing::Message() << c.minHz << ".." << c.maxHz << " Hz, phase " << c.phase);
        const double hz[] = { c.channel0Hz, c.channel1Hz };

        for (size_t ch = 0; ch < 2; ++ch)
        {
            for (size_t i = 0; i < 14; ++i)
                EXPECT_NEAR (probe (*p).stages[ch][i].coefficient, coefficientFor (hz[ch]), 2e-7) << "channel " << ch;

            EXPECT_EQ (probe (*p).stages[ch][14].coefficient, 0.0);
        }
    }
}

TEST (PhaserProcessing, MixAtDryGivesTheInputBitForBit)
{
    auto p = makeProcessor();
    set (*p, "mix_amount", 1.0f);
    set (*p, "feedback", 90.0f);
    set (*p, "lfo_speed", 7.0f);

    for (int block = 0; block < 3; ++block)
    {
        auto buffer = noise<float> (2, 512, block);
        const auto input = buffer;
        process (*p, buffer);

        auto doubles = noise<double> (2, 512, block);
        const auto doubleInput = doubles;
        process (*p, doubles);

        for (int c = 0; c < 2; ++c)
            for (int j = 0; j < 512; ++j)
            {
                ASSERT_EQ (buffer.getSample (c, j), input.getSample (c, j));
                ASSERT_EQ (doubles.getSample (c, j), doubleInput.getSample (c, j));
            }
    }
}

TEST (PhaserProcessing, OutputGainScalesTheWetSignalOnly)
{
    // Two processors that differ only in gain; once the first block's ramps
    // are over, the -30 dB one gives the fully wet signal 30 dB down.
    auto loud = makeProcessor();
    auto quiet = makeProcessor();
    set (*quiet, "gain", -30.0f);

    for (int block = 0; block < 3; ++block)
    {
        auto a = noise<float> (2, 512, block);
        auto b = a;
        process (*loud, a);
        process (*quiet, b);

        if (block == 0)
            continue;

        for (int c = 0; c < 2; ++c)
            for (int j = 0; j < 512; ++j)
                ASSERT_NEAR (b.getSample (c, j), a.getSample (c, j) * std::pow (10.0, -1.5), 1e-6);
    }
}

TEST (PhaserProcessing, GainChangeRampsInDecibelsOverTheNextBlock)
{
    // With no depth the wet signal is the input itself: a constant 1 in shows the gain.
    auto p = makeProcessor();
    set (*p, "depth", 0.0f);

    juce::AudioBuffer<float> buffer (2, 512);
    buffer.clear();
    process (*p, buffer);  // settles the first block's ramps

    set (*p, "gain", 6.0f);
    for (int c = 0; c < 2; ++c)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (c), 1.0f, 512);

    process (*p, buffer);

    for (int c = 0; c < 2; ++c)
    {
        for (int j = 0; j < 511; ++j)
            ASSERT_NEAR (buffer.getSample (c, j), std::pow (10.0, 6.0 * (j + 1) / 512.0 / 20.0), 1e-5) << j;

        EXPECT_EQ (buffer.getSample (c, 511), (float) std::pow (10.0, (double) (6.0f / 20.0f)));
    }
}

TEST (PhaserProcessing, TheFirstBlockRampsFromDryAtOneDecibel)
{
    // A fresh processor starts from mix 1 (dry) and gain 1 dB: its first sample
    // is nearly the dry input, however wet the settings are.
    auto p = makeProcessor();
    set (*p, "depth", 0.0f);

    juce::AudioBuffer<float> stereo (2, 512);
    for (int c = 0; c < 2; ++c)
        juce::FloatVectorOperations::fill (stereo.getWritePointer (c), 1.0f, 512);

    process (*p, stereo);

    // Mix one 512th of the way to fully wet, gain one 512th of the way from 1 dB to 0.
    const double w = 100.0 / 512.0 / 100.0;
    const double g = std::pow (10.0, (1.0 - 1.0 / 512.0) / 20.0);
    EXPECT_NEAR (stereo.getSample (0, 0), g * w + (1.0 - w), 1e-6);
    EXPECT_NEAR (stereo.getSample (0, 511), 1.0, 1e-7);
}

TEST (PhaserProcessing, TheOscillatorAdvancesBlockLengthPlusOne)
{
    struct Case { int numChannels; int length; };
    const Case cases[] = { { 1, 512 }, { 2, 512 }, { 1, 0 }, { 2, 0 }, { 2, 1 }, { 2, 1000 } };

    for (const auto& c : cases)
    {
        auto p = makeProcessor (c.numChannels);
        set (*p, "lfo_speed", 2.0f);
        auto buffer = noise<float> (c.numChannels, c.length, 1);
        process (*p, buffer);

        EXPECT_NEAR (probe (*p).lfo.phase, (c.length + 1) * probe (*p).lfo.increment, 1e-9)
            << c.numChannels << " channel(s), " << c.length << " samples";
        EXPECT_DOUBLE_EQ (probe (*p).lfo.increment, 2.0 * 32768.0 / 48000.0);
    }
}

TEST (PhaserProcessing, AnEmptyBlockStillMovesTheLastValues)
{
    auto p = makeProcessor();
    set (*p, "gain", -3.0f);
    set (*p, "mix_amount", 50.0f);
    set (*p, "phase", 2.5f);

    juce::AudioBuffer<float> empty (2, 0);
    process (*p, empty);

    EXPECT_EQ (probe (*p).lastGain, probe (*p).gainParam->get());
    EXPECT_EQ (probe (*p).lastMix, probe (*p).mixAmountParam->get());
    EXPECT_EQ (probe (*p).lastPhase, probe (*p).phaseParam->get());
    EXPECT_NEAR (probe (*p).lfo.phase, probe (*p).lfo.increment, 1e-12);
}

TEST (PhaserProcessing, TransportRestartResetsThePhaseWhereTimeIsZero)
{
    struct Case { bool playing; juce::int64 time; bool hasPosition; int ticksAfterRestart; };
    const Case cases[] = {
        { true,  0,    true,  513 },  // restart on the first sample
        { true,  -100, true,  413 },  // zero falls on sample 100
        { true,  -512, true,  -1 },   // zero is just past this block
        { false, 0,    true,  -1 },   // stopped: no restart
        { true,  5,    true,  -1 },   // playing from elsewhere
        { true,  0,    false, -1 },   // no position at all
    };

    for (const auto& c : cases)
    {
        auto p = makeProcessor();
        FakePlayHead head;
        head.hasPosition = c.hasPosition;
        head.info.setIsPlaying (c.playing);
        head.info.setTimeInSamples (c.time);
        p->setPlayHead (&head);

        // Start far into the cycle so that a restart shows.
        probe (*p).lfo.phase = 20000.0;
        auto buffer = noise<float> (2, 512, 2);
        process (*p, buffer);

        const double expected = c.ticksAfterRestart >= 0 ? c.ticksAfterRestart * probe (*p).lfo.increment
                                                         : 20000.0 + 513 * probe (*p).lfo.increment;
        EXPECT_NEAR (probe (*p).lfo.phase, expected, 1e-9) << "time " << c.time << (c.playing ? " playing" : " stopped");
        p->setPlayHead (nullptr);
    }
}

TEST (PhaserProcessing, SyncedRateFollowsTheHostTempo)
{
    struct Case { bool hasTempo; double bpm; double hz; };
    const Case cases[] = { { true, 90.0, 1.5 }, { true, 120.0, 2.0 }, { false, 0.0, 2.0 },
                           // A tempo that is not a number is taken as 120.
                           { true, std::numeric_limits<double>::quiet_NaN(), 2.0 },
                           { true, std::numeric_limits<double>::infinity(), 2.0 } };

    for (const auto& c : cases)
    {
        auto p = makeProcessor();
        set (*p, "lfo_sync", 1.0f);
        set (*p, "lfo_speed", 1.0f);  // 1/4

        FakePlayHead head;
        if (c.hasTempo)
            head.info.setBpm (c.bpm);
        p->setPlayHead (&head);

        juce::AudioBuffer<float> buffer (2, 64);
        buffer.clear();
        process (*p, buffer);

        EXPECT_DOUBLE_EQ (probe (*p).lfo.increment, c.hz * 32768.0 / 48000.0) << c.bpm;
        p->setPlayHead (nullptr);
    }
}

TEST (PhaserProcessing, StagesAboveThePolesInUseKeepTheirState)
{
    auto p = makeProcessor();
    auto buffer = noise<float> (2, 512, 4);
    process (*p, buffer);  // 14 poles

    double kept[4];
    for (size_t i = 0; i < 4; ++i)
        kept[i] = probe (*p).stages[0][10 + i].state;

    set (*p, "poles", 10.0f);
    buffer = noise<float> (2, 512, 5);
    const double stage9Before = probe (*p).stages[0][9].state;
    process (*p, buffer);

    EXPECT_NE (probe (*p).stages[0][9].state, stage9Before);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ (probe (*p).stages[0][10 + i].state, kept[i]) << "stage " << 10 + i;

    // Back at 14 the stored states are picked up, not zeros: the output differs
    // from a processor whose upper stages are cleared.
    set (*p, "poles", 14.0f);
    auto cleared = makeProcessor();
    probe (*cleared).stages = probe (*p).stages;
    probe (*cleared).feedbackSample[0] = probe (*p).feedbackSample[0];
    probe (*cleared).feedbackSample[1] = probe (*p).feedbackSample[1];
    probe (*cleared).lfo.restore (probe (*p).lfo.snapshot());
    probe (*cleared).lastGain = probe (*p).lastGain;
    probe (*cleared).lastMix = probe (*p).lastMix;
    for (size_t i = 10; i < 14; ++i)
        probe (*cleared).stages[0][i] = {};

    auto a = noise<float> (2, 16, 6);
    auto b = a;
    process (*p, a);
    process (*cleared, b);
    EXPECT_NE (a.getSample (0, 0), b.getSample (0, 0));
    EXPECT_EQ (a.getSample (1, 0), b.getSample (1, 0));
}

TEST (PhaserProcessing, ABadSampleDoesNotSilenceTheEffectForEver)
{
    const float bad[] = { std::numeric_limits<float>::quiet_NaN(),
                          std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity() };

    for (float value : bad)
    {
        for (int channel = 0; channel < 2; ++channel)
        {
            auto p = makeProcessor();
            set (*p, "feedback", 101.0f);

            auto buffer = noise<float> (2, 512, 7);
            buffer.setSample (channel, 100, value);
            process (*p, buffer);

            // Only the bad sample itself may come out bad.
            for (int j = 101; j < 512; ++j)
                ASSERT_TRUE (std::isfinite (buffer.getSample (channel, j))) << value << " at " << j;

            auto clean = noise<float> (2, 512, 8);
            process (*p, clean);
            EXPECT_TRUE (allFinite (clean)) << value;
            EXPECT_TRUE (std::isfinite (probe (*p).feedbackSample[channel]));

            // The other channel never saw it.
            EXPECT_NE (probe (*p).stages[(size_t) (1 - channel)][0].state, 0.0);
        }
    }

    // The double path mends the same way.
    auto p = makeProcessor();
    auto doubles = noise<double> (2, 512, 9);
    doubles.setSample (1, 10, std::numeric_limits<double>::quiet_NaN());
    process (*p, doubles);
    auto clean = noise<double> (2, 512, 10);
    process (*p, clean);
    EXPECT_TRUE (allFinite (clean));
}

// A host may hand over a block with a NaN or an infinity in it (a broken
// plug-in before this one, a bad file). It counts as silence: the output stays
// finite at every mix, the bad sample included, so that nothing after this
// plug-in is fed one.
template <typename Sample>
void expectFiniteOutputForBadInput (float mix)
{
    const Sample bad[] = { std::numeric_limits<Sample>::quiet_NaN(), std::numeric_limits<Sample>::infinity(),
                           -std::numeric_limits<Sample>::infinity() };

    for (Sample value : bad)
    {
        for (int channel = 0; channel < 2; ++channel)
        {
            auto p = makeProcessor();
            set (*p, "mix_amount", mix);

            auto buffer = noise<Sample> (2, 256, 11);
            buffer.setSample (channel, 100, value);
            process (*p, buffer);

            for (int c = 0; c < 2; ++c)
                for (int j = 0; j < 256; ++j)
                    ASSERT_TRUE (std::isfinite (buffer.getSample (c, j)))
                        << value << " in channel " << channel << " at mix " << mix << ": channel " << c << " at " << j;
        }
    }
}

TEST (PhaserProcessing, NonFiniteInputSamplesCountAsSilence)
{
    for (const float mix : { 1.0f, 51.0f, 101.0f })
    {
        expectFiniteOutputForBadInput<float> (mix);
        expectFiniteOutputForBadInput<double> (mix);
    }
}

TEST (PhaserProcessing, FloatAndDoublePathsAgree)
{
    auto single = makeProcessor();
    auto twin = makeProcessor();

    for (auto* p : { single.get(), twin.get() })
    {
        set (*p, "feedback", 70.0f);
        set (*p, "poles", 32.0f);
        set (*p, "lfo_speed", 5.0f);
    }

    for (int block = 0; block < 8; ++block)
    {
        auto f = noise<float> (2, 480, block);
        auto d = noise<double> (2, 480, block);
        process (*single, f);
        process (*twin, d);

        for (int c = 0; c < 2; ++c)
            for (int j = 0; j < 480; ++j)
                ASSERT_NEAR (f.getSample (c, j), d.getSample (c, j), 1e-5) << "block " << block << " sample " << j;
    }
}

TEST (PhaserProcessing, ShapeFollowsTheParameterEveryBlock)
{
    auto p = makeProcessor();
    EXPECT_EQ (probe (*p).lfo.shape.load(), 2);

    set (*p, "lfo_shape", 4.0f);
    probe (*p).lfo.shape.store (1);  // a stale value written elsewhere
    juce::AudioBuffer<float> buffer (2, 8);
    buffer.clear();
    process (*p, buffer);
    EXPECT_EQ (probe (*p).lfo.shape.load(), 5);
}
