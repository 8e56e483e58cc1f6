/*
 * Drives the processor and the plain reference phaser through the same scripted scenarios and
 * checks that they agree. Each scenario sets its parameters once. Then, for every block, it
 * applies that block's changes, hands the block's transport to a fake play head, and feeds both
 * sides the same seeded noise. Output samples are compared one by one, the oscillator after every
 * block, and the filter and feedback state after the last block. The exact tests demand
 * bit-for-bit equality; the fused-chain test allows a small tolerance.
 */
#include "PhaserTestSupport.h"
#include "ReferencePhaser.h"
#include "processor/ProcessorProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace phasertest;

namespace
{
struct Change
{
    const char* id;
    float value;
};

struct Block
{
    int length;
    std::vector<Change> changes;
    // Left at its defaults, the block plays at 120 bpm from time 0 with the transport stopped, so
    // no restart happens.
    reference::Transport transport {};
};

struct Scenario
{
    const char* name;
    int numChannels;
    std::vector<Change> setup;
    std::vector<Block> blocks;
};

const std::vector<Scenario>& scenarios()
{
    // In the synced scenario, time -37 puts the restart on sample 37 of the second block, and time
    // 219 never reaches zero so nothing restarts. The last block restarts on its first sample. The
    // zero-length block in the first scenario checks that an empty block still moves the ramps and
    // the oscillator.
    static const std::vector<Scenario> all = {
        { "manual phase moving between blocks", 2,
          { { "manual", 1.0f }, { "min_freq", 1000.0f }, { "max_freq", 5000.0f }, { "feedback", 81.0f } },
          { { 512, { { "phase", 1.3f } } },
            { 100, { { "phase", 2.8f }, { "gain", -6.0f } } },
            { 0,   { { "phase", 3.0f } } },
            { 300, { { "mix_amount", 40.0f } } },
            { 257, {} } } },
        { "triangle oscillator with gain and mix moves", 2,
          { { "lfo_speed", 3.0f }, { "lfo_amount", 100.0f } },
          { { 512, {} },
            { 129, { { "gain", -12.5f }, { "mix_amount", 70.0f } } },
            { 1,   { { "gain", 3.0f } } },
            { 512, { { "depth", 100.0f }, { "poles", 6.0f } } },
            { 512, { { "poles", 14.0f } } } } },
        { "synced sine restarted by the transport", 2,
          { { "lfo_sync", 1.0f }, { "lfo_speed", 1.0f }, { "lfo_shape", 0.0f }, { "lfo_amount", -80.0f } },
          { { 256, {}, { 100.0, 0, false } },
            { 256, {}, { 100.0, -37, true } },
            { 256, {}, { 100.0, 219, true } },
            { 256, { { "lfo_speed", 22.5f } }, { 140.0, 0, true } } } },
        { "64 poles, square wave, wide stereo reflected at the top", 2,
          { { "poles", 64.0f }, { "lfo_shape", 2.0f }, { "stereo_width", 90.0f }, { "lfo_speed", 20.0f },
            { "min_freq", 50.0f }, { "max_freq", 18000.0f }, { "feedback", 101.0f } },
          { { 512, {} }, { 512, {} }, { 77, {} } } },
        { "ramp wave, equal frequency limits", 2,
          { { "lfo_shape", 3.0f }, { "min_freq", 4000.0f }, { "max_freq", 4000.0f }, { "lfo_speed", 9.0f } },
          { { 333, {} }, { 512, {} } } },
        { "mono random steps", 1,
          { { "lfo_shape", 4.0f }, { "lfo_speed", 31.0f } },
          { { 512, {} }, { 512, { { "lfo_amount", -100.0f } } }, { 512, {} } } },
    };

    return all;
}

// Exact: the processor must give the plain computation's samples bit for bit.
// Otherwise the largest difference allowed, for the fused chains.
template <typename Sample>
void runScenario (const Scenario& scenario, bool fused = false, double tolerance = 0.0)
{
    SCOPED_TRACE (scenario.name);

    auto p = makeProcessor (scenario.numChannels);
    // Fused chains may round differently from the reference, so for them only the tolerance checks
    // below apply.
    p->setFusedChains (fused);
    double largestDifference = 0.0;
    reference::Phaser ref;
    ref.prepare (48000.0);

    // The random shape's draws must come from the same sequence.
    probe (*p).lfo.random.setSeed (99);
    ref.lfo.random.setSeed (99);

    FakePlayHead playHead;
    p->setPlayHead (&playHead);

    for (const auto& change : scenario.setup)
        set (*p, change.id, change.value);

    // Seeds count up block by block, so each block gets fresh but repeatable input.
    juce::int64 seed = 1;

    for (const auto& block : scenario.blocks)
    {
        for (const auto& change : block.changes)
            set (*p, change.id, change.value);

        playHead.info.setBpm (block.transport.bpm);
        playHead.info.setTimeInSamples (block.transport.timeInSamples);
        playHead.info.setIsPlaying (block.transport.playing);

        auto buffer = noise<Sample> (scenario.numChannels, block.length, seed++);
        auto expected = buffer;

        // The reference works on a copy of the same input, with settings read from the processor
        // after this block's changes. Both sides therefore see one set of parameter values.
        ref.process (expected.getArrayOfWritePointers(), scenario.numChannels, block.length,
                     reference::Settings::of (*p), block.transport);
        process (*p, buffer);

        for (int c = 0; c < scenario.numChannels; ++c)
        {
            for (int j = 0; j < block.length; ++j)
            {
                const double difference = std::abs ((double) buffer.getSample (c, j) - (double) expected.getSample (c, j));
                largestDifference = std::max (largestDifference, difference);

                // With fused chains each sample only feeds the largest difference, which is
                // checked against the tolerance after the last block.
                if (! fused)
                {
                    ASSERT_EQ (buffer.getSample (c, j), expected.getSample (c, j))
                        << "block " << seed - 1 << " channel " << c << " sample " << j;
                }
            }
        }

        // The oscillator does not depend on the audio: exact either way.
        EXPECT_EQ (probe (*p).lfo.phase, ref.lfo.phase);
        EXPECT_EQ (probe (*p).lfo.current, ref.lfo.current);
    }

    // For the exact runs the tolerance is 0, so this check and the EXPECT_NEAR state checks below
    // demand equality.
    EXPECT_LE (largestDifference, tolerance);

    for (int c = 0; c < scenario.numChannels; ++c)
    {
        EXPECT_NEAR (probe (*p).feedbackSample[c], ref.feedbackSample[c], tolerance);

        // Every stage up to maxPoles is compared, including stages above the pole count in use,
        // whose kept state must match as well.
        for (int i = 0; i < SolvanePhaserAudioProcessor::maxPoles; ++i)
            EXPECT_NEAR (probe (*p).stages[(size_t) c][(size_t) i].state, ref.state[c][i], tolerance) << "stage " << i;
    }

    // The play head is a local, so it is detached before it goes out of scope.
    p->setPlayHead (nullptr);
}
} // namespace

// With plain arithmetic in the chains, the processor gives exactly what the
// per-sample, per-channel computation gives, sample for sample.
TEST (PhaserReference, FloatMatchesThePlainComputationExactly)
{
    for (const auto& scenario : scenarios())
        runScenario<float> (scenario);
}

TEST (PhaserReference, DoubleMatchesThePlainComputationExactly)
{
    for (const auto& scenario : scenarios())
        runScenario<double> (scenario);
}

// Fused multiply-adds round once where the plain arithmetic rounds twice;
// the difference stays down at the last bits of the signal.
TEST (PhaserReference, FusedChainsStayWithinRoundingOfThePlainComputation)
{
    for (const auto& scenario : scenarios())
    {
        runScenario<float> (scenario, true, 1e-9);
        runScenario<double> (scenario, true, 1e-9);
    }
}
