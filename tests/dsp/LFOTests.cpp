/*
 * Tests of the legacy LFO: the values of the shared lookup tables at their turning points and how
 * long the tables live, how tick wraps the phase, the slew toward each new table value, when the
 * random shape draws, and the rate maths for free and tempo-synced speeds. Most tests set the
 * oscillator's public fields directly, so each tick moves a known number of table points and the
 * index read by every tick can be counted. Each table has 32768 points. The random targets
 * expected here are recomputed from the framework generator's recurrence with the same seed.
 */
#include "LFO.h"

#include <gtest/gtest.h>

#include <cmath>

using orbm::Legacy::LFO;

namespace
{
// The ramp rises by half this step per point.
constexpr double tableStep = 1.0 / 8192.0;  // the triangle's step, 2^-13

// An oscillator ticking one table point per sample with the given shape and slew.
void setUp (LFO& lfo, int shape, double slew, double startPhase)
{
    // The slew count is written directly, and an increment of 1.0 moves the phase one table point
    // per tick.
    lfo.shape.store (shape);
    lfo.slewSamples = slew;
    lfo.phase = startPhase;
    lfo.increment = 1.0;
}
} // namespace

TEST (LFOTables, ValuesAtTheTurningPoints)
{
    struct Case { int table; int index; double value; };
    // Example: the triangle rises from -1 at 8193 by 2^-13 per point and reaches 0 after 8192
    // points, at 16385. Falling from +1 at 24578, it is at 1 - 8189 × 2^-13 = 3 × 2^-13 by 32767.
    const Case cases[] = {
        // triangle: falls to -1 at 8192, holds at 8193, rises to +1 at 24577, holds at 24578
        { 1, 0, 0.0 },           { 1, 1, -tableStep },     { 1, 8191, -1.0 + tableStep },
        { 1, 8192, -1.0 },       { 1, 8193, -1.0 },        { 1, 8194, -1.0 + tableStep },
        { 1, 16385, 0.0 },       { 1, 24576, 1.0 - tableStep },
        { 1, 24577, 1.0 },       { 1, 24578, 1.0 },        { 1, 24579, 1.0 - tableStep },
        { 1, 32767, 3.0 * tableStep },
        // square: the first half low, the second half high
        { 2, 0, -1.0 },          { 2, 16383, -1.0 },       { 2, 16384, 1.0 },  { 2, 32767, 1.0 },
        // ramp: -1 rising by 2^-14 per point
        { 3, 0, -1.0 },          { 3, 1, -1.0 + tableStep / 2.0 },
        { 3, 16384, 0.0 },       { 3, 32767, 1.0 - tableStep / 2.0 },
    };

    // acquire returns a shared pointer to the tables, which keeps them alive for the loop.
    const auto tables = LFO::LookUpTables::acquire();

    for (const auto& c : cases)
        EXPECT_EQ (tables->tables[(size_t) c.table][(size_t) c.index], c.value)
            << "table " << c.table << " index " << c.index;
}

TEST (LFOTables, SineFromTheAccumulatedAngle)
{
    const auto tables = LFO::LookUpTables::acquire();
    const auto& sine = tables->tables[0];

    for (const auto& table : tables->tables)
    {
        EXPECT_EQ (table.size(), 32768u);
        // Each table must have reserved at least one element beyond its 32768 points.
        EXPECT_GE (table.capacity(), 32769u);
    }

    EXPECT_EQ (sine[0], 0.0);
    EXPECT_NEAR (sine[8192], 1.0, 1e-12);
    EXPECT_NEAR (sine[16384], 0.0, 1e-12);
    EXPECT_NEAR (sine[24576], -1.0, 1e-12);

    // Built by adding 2 pi / 32768 each time: the angle at the end is that sum,
    // which is not exactly 32767 steps of it.
    double angle = 0.0;
    // Repeating the same additions in the same order reproduces the table's rounding, so the last
    // point can be compared exactly rather than near.
    for (int i = 0; i < 32767; ++i)
        angle += 0.00019174759848570515;

    EXPECT_EQ (sine[32767], std::sin (angle));
}

// The tables live only while some oscillator holds them. Two oscillators share one set; once both
// are gone the weak pointer expires, and the next oscillator builds a fresh set.
TEST (LFOTables, SharedWhileAnyOscillatorLivesThenRebuilt)
{
    std::weak_ptr<const LFO::LookUpTables> first;

    {
        LFO a;
        LFO b;
        EXPECT_EQ (a.tables, b.tables);
        first = a.tables;
    }

    EXPECT_TRUE (first.expired());

    LFO c;
    ASSERT_NE (c.tables, nullptr);
    EXPECT_EQ (c.tables->tables[1][8192], -1.0);
}

TEST (LFO, APhaseLandingOnTheTableEndIsNotWrapped)
{
    LFO lfo;
    setUp (lfo, LFO::rampShape, 1.0, 32767.0);

    lfo.tick();
    // 32767 + 1 lands exactly on 32768, and the phase is kept there while the read goes to index
    // 0. The next tick brings the phase back to 1.0.
    EXPECT_EQ (lfo.phase, 32768.0);
    EXPECT_EQ (lfo.current, -1.0);  // table index 0

    lfo.tick();
    EXPECT_EQ (lfo.phase, 1.0);
    EXPECT_EQ (lfo.current, -1.0 + tableStep / 2.0);
}

TEST (LFO, SquareEdgeSlewsInTenthsAndClampsAtOne)
{
    LFO lfo;
    // Starting at 16382, the first tick reads index 16383, the last low point. Each tick after
    // that reads from the high half.
    setUp (lfo, LFO::squareShape, 10.0, 16382.0);
    lfo.current = lfo.target = -1.0;

    EXPECT_EQ (lfo.tick(), -1.0);  // index 16383, still low

    // With a slew of 10, the step is (1 - (-1)) / 10 = 0.2 per tick, so ten ticks cross from -1 to
    // +1.
    const double expected[] = { -0.8, -0.6, -0.4, -0.2, 0.0, 0.2, 0.4, 0.6, 0.8, 1.0 };

    for (double e : expected)
        EXPECT_NEAR (lfo.tick(), e, 1e-12);

    // Whatever the rounding left after ten steps, it ends exactly on +1 and stays.
    lfo.tick();
    EXPECT_EQ (lfo.current, 1.0);
    lfo.tick();
    EXPECT_EQ (lfo.current, 1.0);
}

TEST (LFO, WithoutPrepareTheSlewIsOneSample)
{
    LFO lfo;
    const auto& sine = lfo.tables->tables[0];
    // An oscillator that has not been set up follows the sine with no glide. Tick i reads the
    // point at i × 1000.25 modulo 32768, truncated to an index; for example, tick 4 reads index
    // 4001.
    lfo.increment = 1000.25;

    for (int i = 1; i <= 60; ++i)
    {
        const double value = lfo.tick();
        EXPECT_NEAR (value, sine[(size_t) std::fmod (i * 1000.25, 32768.0)], 1e-15) << i;
    }
}

TEST (LFO, RandomTargetsFollowTheGeneratorAndChangeOnlyAtAWrapOrReset)
{
    LFO lfo;
    setUp (lfo, LFO::randomShape, 10.0, 0.0);
    // Each tick adds about 648.87 points.
    lfo.increment = 32768.0 / 50.5;  // wraps every 50 or 51 ticks
    lfo.random.setSeed (1234);

    // The framework's generator, worked out here from its published recurrence.
    juce::uint64 seed = 1234;
    auto nextTarget = [&seed]
    {
        // One 48-bit linear congruential step. The top 32 of those bits, scaled from [0, 2^32) to
        // [-1, 1), give the target.
        seed = (seed * 25214903917ull + 11ull) & 0xffffffffffffull;
        const auto r = (juce::uint32) (seed >> 16);
        return (double) r / 4294967296.0 * 2.0 - 1.0;
    };

    int draws = 0;

    for (int i = 0; i < 400; ++i)
    {
        if (i == 170)
        {
            lfo.resetPhase();
            EXPECT_EQ (lfo.phase, 0.0);
            EXPECT_EQ (lfo.target, nextTarget());
            ++draws;
        }

        const double before = lfo.phase;
        const double targetBefore = lfo.target;
        const double currentBefore = lfo.current;
        lfo.tick();

        // A phase that went down marks a wrap, the only kind of tick on which a new target may
        // appear.
        if (lfo.phase < before)
        {
            EXPECT_EQ (lfo.target, nextTarget()) << "tick " << i;
            ++draws;
        }
        else
        {
            EXPECT_EQ (lfo.target, targetBefore) << "tick " << i;

            // Between draws it glides by at most one slew step per tick.
            EXPECT_LE (std::abs (lfo.current - currentBefore), std::abs (lfo.step) + 1e-15);
        }

        EXPECT_GE (lfo.current, -1.0);
        EXPECT_LE (lfo.current, 1.0);
    }

    // 3 wraps happen in the 170 ticks before the reset and 4 in the 230 ticks after it, since the
    // reset puts the phase back to 0. With the reset's own draw, that makes 8.
    EXPECT_EQ (draws, 8);

    // Other shapes draw nothing on a reset.
    lfo.shape.store (LFO::triangleShape);
    const double target = lfo.target;
    lfo.resetPhase();
    EXPECT_EQ (lfo.target, target);
}

TEST (LFO, RandomHoldsOnceItArrives)
{
    LFO lfo;
    setUp (lfo, LFO::randomShape, 10.0, 0.0);
    lfo.increment = 0.5;  // no wrap for a long time
    lfo.resetPhase();

    for (int i = 0; i < 12; ++i)
        lfo.tick();

    const double settled = lfo.current;
    EXPECT_NEAR (settled, lfo.target, std::abs (lfo.step) + 1e-12);

    // Once within one step of the target, every further tick must return exactly the same value.
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ (lfo.tick(), settled);
}

TEST (LFO, AShapeWrittenMidwayGlidesToTheNewTable)
{
    LFO lfo;
    setUp (lfo, LFO::squareShape, 10.0, 100.0);

    for (int i = 0; i < 20; ++i)
        lfo.tick();

    ASSERT_EQ (lfo.current, -1.0);

    // The square has been reading -1 up to index 120. After the switch, the next tick's target
    // becomes the ramp value at index 121.
    lfo.shape.store (LFO::rampShape);  // as the editor's switch does
    const double first = lfo.tick();

    const double rampValue = -1.0 + 121.0 / 16384.0;
    EXPECT_EQ (lfo.target, rampValue);
    // The first tick covers one tenth of the jump, the same slew as any square edge.
    EXPECT_NEAR (first, -1.0 + (rampValue + 1.0) / 10.0, 1e-15);
}

TEST (LFORate, FreeAndTempoDivisions)
{
    struct Case { bool synced; float speed; double bpm; double hz; };
    // A synced speed picks a note length: at 120 bpm a quarter note lasts 0.5 s, giving 2 Hz, and
    // at 90 bpm it gives 1.5 Hz. A free speed is taken as Hz unchanged.
    const Case cases[] = {
        { false, 1.0f,   120.0, 1.0 },
        { false, 31.75f, 120.0, 31.75 },
        { true,  0.0f,   120.0, 8.0 },             // 1/16
        { true,  1.0f,   120.0, 2.0 },             // 1/4
        { true,  5.0f,   120.0, 0.5 },             // 1 bar
        { true,  10.5f,  120.0, 0.25 },            // 2 bars
        { true,  11.0f,  120.0, 6.0 },             // 1/8 triplet
        { true,  21.5f,  120.0, 16.0 / 3.0 },      // 1/16 dotted
        { true,  22.5f,  120.0, 4.0 / 3.0 },       // 1/4 dotted
        { true,  31.75f, 120.0, 1.0 / 6.0 },       // 2 bars dotted
        { true,  1.0f,   90.0,  1.5 },             // 1/4 at 90 bpm
    };

    for (const auto& c : cases)
        EXPECT_NEAR (LFO::rateInHz (c.synced, c.speed, c.bpm), c.hz, 1e-12)
            << (c.synced ? "synced " : "free ") << c.speed;

    LFO lfo;
    lfo.lfoSampleRate = 48000.0;
    lfo.setRate (false, 1.0f, 120.0);
    // One cycle per second over 32768 points at 48 kHz is 32768 / 48000 ≈ 0.683 points per sample.
    EXPECT_DOUBLE_EQ (lfo.increment, 32768.0 / 48000.0);
}

TEST (LFO, ARunawayPhaseStillReadsInsideTheTable)
{
    // With an increment of 0, the tick does not move these negative or huge phases first, yet the
    // value read must still lie in [-1, 1].
    for (double phase : { -1.0, -40000.5, 1.0e12, -1.0e12 })
    {
        LFO lfo;
        setUp (lfo, LFO::triangleShape, 1.0, phase);
        lfo.increment = 0.0;
        const double value = lfo.tick();
        EXPECT_GE (value, -1.0) << phase;
        EXPECT_LE (value, 1.0) << phase;
    }
}
