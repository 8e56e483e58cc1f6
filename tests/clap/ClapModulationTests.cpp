// Host modulation through the built plug-in: an offset sounds exactly like
// the base moved by it, within the range; the base the host reads back, the
// saved state and the editor never see it; reset and deactivation clear it.

#include "AllocationCounter.h"
#include "ClapParamId.h"
#include "ClapTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

using namespace clap_test;
using solvane::clap::paramIdFor;
using solvane::host::ClapPluginHost;

namespace
{
// Drives the plug-in through a host wrapper at 48 kHz in 512-frame blocks and compares whole
// renders sample for sample. The helpers run in a fixed order: runningInstance activates and
// starts processing, then render queues base values, then modulation offsets, then processes
// consecutive blocks of a repeatable two-sine input. Because the input depends only on the block
// index, two instances fed the same indices can be compared exactly. Most tests set up one
// instance with an offset and another with the base moved by that amount and expect equal buffers.
// The others check that reset, deactivation, saved state and per-note or unknown events leave only
// the base.
constexpr uint32_t blockFrames = 512;
// Default number of blocks for render; with 512 frames each, a two-channel render returns 2 × 4 ×
// 512 = 4096 samples.
constexpr int blocks = 4;

// One parameter event: an id string that paramIdFor maps to a CLAP id, and a value that is a plain
// base value or a modulation amount depending on which list of Settings holds it.
struct Setting
{
    const char* id;
    double value;
};

// A repeatable input signal: two sines, a different one per channel.
void fillInput (ChannelBuffers<float>& in, int block)
{
    for (size_t ch = 0; ch < in.data.size(); ++ch)
        for (uint32_t i = 0; i < blockFrames; ++i)
        {
            // Time counts from the start of block 0, so giving two instances the same block index
            // gives them identical input; e.g. block 2, frame 10 is (2·512 + 10) / 48000 ≈ 0.02154
            // s.
            const auto t = (double) (block * (int) blockFrames + (int) i) / 48000.0;
            // Channel 0 carries 220 Hz and channel 1 carries 330 Hz, each with a shared 3100 Hz
            // component added, so the peak stays at most 0.4 + 0.2 = 0.6.
            in.data[ch][i] = (float) (0.4 * std::sin (2.0 * M_PI * (220.0 + 110.0 * (double) ch) * t)
                                      + 0.2 * std::sin (2.0 * M_PI * 3100.0 * t));
        }
}

// Tests build it by aggregate initialisation as { values, offsets }, and noteId stays -1 unless a
// test sets it.
struct Settings
{
    std::vector<Setting> values;      // sent before the first block
    std::vector<Setting> offsets;     // modulation sent before the first block
    // Passed as the note id of every modulation event; -1 is the CLAP wildcard for global
    // modulation, any other value aims at a single note.
    int32_t noteId = -1;
};

// Queues every base value before any offset, so an offset always applies on top of the base given
// in the same call, then processes numBlocks blocks starting at firstBlock. Events go in only
// once, ahead of the first block, so later blocks hear only what the plug-in kept. The output is
// appended block by block, channel 0 then channel 1 within each block.
std::vector<float> render (ClapPluginHost& plugin, const Settings& run, int firstBlock = 0, int numBlocks = blocks)
{
    ChannelBuffers<float> in (2, blockFrames), out (2, blockFrames);
    std::vector<float> rendered;

    for (const auto& v : run.values)
        plugin.inputEvents().addParamValue (paramIdFor (v.id), v.value);

    for (const auto& o : run.offsets)
        plugin.inputEvents().addParamMod (paramIdFor (o.id), o.value, run.noteId);

    // Starting at firstBlock instead of 0 lets a second call on the same instance continue the
    // input where the first stopped, so a split render matches one continuous render.
    for (int b = firstBlock; b < firstBlock + numBlocks; ++b)
    {
        fillInput (in, b);
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value; a wrong status is recorded and the render still returns.
        EXPECT_EQ (plugin.process (in.get(), out.get(), 2, blockFrames), CLAP_PROCESS_CONTINUE);

        for (const auto& channel : out.data)
            rendered.insert (rendered.end(), channel.begin(), channel.begin() + blockFrames);
    }

    return rendered;
}

// Returns an instance ready for process(): activated at 48 kHz with blockFrames as the maximum
// block size, then started. A failure is recorded, but the instance is still returned.
std::unique_ptr<ClapPluginHost> runningInstance()
{
    auto plugin = newInstance();
    EXPECT_TRUE (plugin->activate (48000.0, blockFrames));
    EXPECT_TRUE (plugin->startProcessing());
    return plugin;
}

// Renders from block 0 on a new instance, so separate calls are compared without any state carried
// over.
std::vector<float> renderFresh (const Settings& run)
{
    auto plugin = runningInstance();
    return render (*plugin, run);
}
}

TEST (ClapModulation, ContinuousParametersAndPolesAreModulatableSwitchesAndChoicesAreNot)
{
    const std::set<std::string> notModulatable { "LFO Sync", "LFO Shape", "Manual Mode" };
    auto plugin = newInstance();
    const auto params = plugin->params();
    // The count pins the table size, so adding or removing a parameter fails here until the set
    // above is checked against it.
    ASSERT_EQ (params.size(), 14u);

    for (const auto& p : params)
    {
        SCOPED_TRACE (p.name);
        // The modulatable flag must be set exactly when the host-visible name is absent from the
        // set; the match is on names, not ids.
        EXPECT_EQ ((p.flags & CLAP_PARAM_IS_MODULATABLE) != 0, notModulatable.count (p.name) == 0);

        // Global modulation only: nothing per note, key, channel or port.
        EXPECT_EQ (p.flags & ~(CLAP_PARAM_IS_MODULATABLE | CLAP_PARAM_IS_AUTOMATABLE | CLAP_PARAM_IS_STEPPED), 0u);
    }
}

TEST (ClapModulation, AnOffsetSoundsLikeTheBaseMovedByItClampedAndRounded)
{
    // effective is the value the offset must produce after clamping to the range and, for the
    // stepped pole count, rounding to the nearest integer. For example, poles 14 + 3.4 = 17.4
    // gives 17, 14 + 3.6 = 17.6 gives 18, 60 + 10 = 70 clamps to 64, and lfo_amount 50 − 200 =
    // −150 clamps to −100.
    struct Case
    {
        const char* id;
        double base, offset, effective;
    };

    // Values chosen on each parameter's grid, so setting the effective value
    // as a base stores it exactly.
    const Case cases[] = {
        { "depth", 50.0, 20.0, 70.0 },
        { "depth", 90.0, 50.0, 100.0 },          // clamped at the top
        { "feedback", 24.0, 30.0, 54.0 },
        { "feedback", 24.0, -60.0, 1.0 },        // clamped at the bottom
        { "min_freq", 303.0, 200.0, 503.0 },
        { "max_freq", 10000.0, 1000.0, 11000.0 },
        { "stereo_width", 51.0, 25.0, 76.0 },
        { "lfo_speed", 1.0, 2.0, 3.0 },
        { "lfo_amount", 50.0, -200.0, -100.0 },
        { "mix_amount", 101.0, -50.0, 51.0 },
        { "gain", 0.0, -6.0, -6.0 },
        { "gain", 3.0, 10.0, 6.0 },
        { "poles", 14.0, 3.4, 17.0 },            // rounded down
        { "poles", 14.0, 3.6, 18.0 },            // rounded up
        { "poles", 60.0, 10.0, 64.0 },
        { "poles", 6.0, -10.0, 4.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.id) + " " + std::to_string (c.base) + " + " + std::to_string (c.offset));

        auto modulated = runningInstance();
        // The inner braces build a Settings: values holds the base, and offsets holds the amount
        // for the same id.
        const auto withOffset = render (*modulated, { { { c.id, c.base } }, { { c.id, c.offset } } });
        // The host-visible value must stay at the base even though the audio follows base plus
        // offset.
        EXPECT_EQ (modulated->paramValue (paramIdFor (c.id)), c.base) << "get_value reports the modulated value";

        auto moved = runningInstance();
        const auto withBaseMoved = render (*moved, { { { c.id, c.effective } }, {} });
        // ASSERT because if the effective value does not survive as a base, the comparison below
        // would be testing the parameter grid rather than modulation.
        ASSERT_EQ (moved->paramValue (paramIdFor (c.id)), c.effective) << "the case is off the parameter's grid";

        EXPECT_EQ (withOffset, withBaseMoved);
        // Catches an ignored offset: an instance with only the base set must sound different.
        EXPECT_NE (withOffset, renderFresh ({ { { c.id, c.base } }, {} })) << "the offset changed nothing";
    }
}

TEST (ClapModulation, ManualPhaseIsModulatedToo)
{
    // Manual mode on and phase base 2.0; an offset of −0.5 must sound like a base of 1.5.
    const std::vector<Setting> manual { { "manual", 1.0 }, { "phase", 2.0 } };
    auto withBase = manual;
    withBase[1].value = 1.5;

    EXPECT_EQ (renderFresh ({ manual, { { "phase", -0.5 } } }), renderFresh ({ withBase, {} }));
}

TEST (ClapModulation, NoOffsetsMeansTheSameSoundAsBeforeAndZeroOffsetsChangeNothing)
{
    const Settings plain { { { "depth", 80.0 }, { "poles", 20.0 } }, {} };
    // Zero offsets on the two parameters given values, plus gain which has no value set here, must
    // leave the output bit-identical.
    const Settings zero { plain.values, { { "depth", 0.0 }, { "poles", 0.0 }, { "gain", 0.0 } } };
    EXPECT_EQ (renderFresh (plain), renderFresh (zero));
}

TEST (ClapModulation, EventsForOneNoteOrUnknownParametersAreIgnored)
{
    const auto plain = renderFresh ({ { { "depth", 50.0 } }, {} });

    // Note id 7 makes the offset per-note; no parameter takes per-note modulation, so the event
    // must be dropped and the output must equal the plain render.
    Settings perNote { { { "depth", 50.0 } }, { { "depth", 30.0 } } };
    perNote.noteId = 7;
    EXPECT_EQ (renderFresh (perNote), plain);

    auto plugin = runningInstance();
    // 12345 matches no parameter id. The event is queued before render queues its own base value,
    // so both reach the same first block.
    plugin->inputEvents().addParamMod (12345u, 30.0);
    EXPECT_EQ (render (*plugin, { { { "depth", 50.0 } }, {} }), plain);
}

TEST (ClapModulation, OffsetStaysUntilTheNextEventForThatParameter)
{
    const Settings base { { { "depth", 40.0 } }, {} };

    auto modulated = runningInstance();
    // The offset is sent only with blocks 0–1. Blocks 2–3 are rendered with no events and must
    // still hear it, so the joined output must equal four blocks at depth 70 = 40 + 30.
    auto first = render (*modulated, { base.values, { { "depth", 30.0 } } }, 0, 2);
    const auto later = render (*modulated, {}, 2, 2);
    first.insert (first.end(), later.begin(), later.end());

    auto moved = runningInstance();
    EXPECT_EQ (first, render (*moved, { { { "depth", 70.0 } }, {} }));

    // A second event replaces the offset rather than adding to it.
    auto twice = runningInstance();
    auto a = render (*twice, { base.values, { { "depth", 30.0 } } }, 0, 2);
    // The second event carries 10 and no new base: replacing gives 40 + 10 = 50, while adding
    // would give 40 + 30 + 10 = 80.
    const auto b = render (*twice, { {}, { { "depth", 10.0 } } }, 2, 2);
    a.insert (a.end(), b.begin(), b.end());

    auto stepped = runningInstance();
    // The reference moves the base itself, to 70 and then to 50 at the same block boundary.
    auto c = render (*stepped, { { { "depth", 70.0 } }, {} }, 0, 2);
    const auto d = render (*stepped, { { { "depth", 50.0 } }, {} }, 2, 2);
    c.insert (c.end(), d.begin(), d.end());
    EXPECT_EQ (a, c);
}

TEST (ClapModulation, ResetAndDeactivationClearTheOffsets)
{
    const Settings start { { { "depth", 40.0 }, { "feedback", 30.0 } }, { { "depth", 30.0 }, { "feedback", 20.0 } } };
    // The reference for a cleared state: offsets explicitly sent back to zero, with the bases
    // untouched.
    const Settings cleared { {}, { { "depth", 0.0 }, { "feedback", 0.0 } } };

    {
        auto resetOne = runningInstance();
        render (*resetOne, start, 0, 1);
        resetOne->plugin().reset (&resetOne->plugin());

        auto clearedOne = runningInstance();
        render (*clearedOne, start, 0, 1);
        // Both instances are reset, so they differ only in whether offsets survive; the zeros in
        // cleared make the reference offsets 0 either way.
        clearedOne->plugin().reset (&clearedOne->plugin());

        // Both continue from block 1, so their input matches.
        EXPECT_EQ (render (*resetOne, {}, 1, 2), render (*clearedOne, cleared, 1, 2)) << "reset";
    }

    {
        // Renders block 0 with offsets, then stops, deactivates, activates and starts again, then
        // renders blocks 1–2 with the given events.
        const auto cycle = [&] (const Settings& afterwards)
        {
            auto plugin = runningInstance();
            render (*plugin, start, 0, 1);
            plugin->stopProcessing();
            plugin->deactivate();
            EXPECT_TRUE (plugin->activate (48000.0, blockFrames));
            EXPECT_TRUE (plugin->startProcessing());
            return render (*plugin, afterwards, 1, 2);
        };

        // Equal output means the offsets were already gone after the cycle, just as if zeros had
        // been sent.
        EXPECT_EQ (cycle ({}), cycle (cleared)) << "deactivation";
    }
}

TEST (ClapModulation, SavedStateHoldsTheBaseOnly)
{
    auto modulated = runningInstance();
    // One block is enough to apply the events before the state is compared.
    render (*modulated, { { { "depth", 40.0 }, { "poles", 10.0 } }, { { "depth", 30.0 }, { "poles", 5.0 } } }, 0, 1);

    auto plain = runningInstance();
    render (*plain, { { { "depth", 40.0 }, { "poles", 10.0 } }, {} }, 0, 1);

    const auto state = modulated->saveState();
    ASSERT_TRUE (state.has_value());
    // The optional values are compared, so the modulated and plain instances must serialise to the
    // same bytes and no offset reaches the state.
    EXPECT_EQ (state, plain->saveState());

    // The modulated instance's base values come back unchanged in a new one.
    auto restored = newInstance();
    // The new instance is never activated; loading state and reading values are expected to work
    // without it.
    ASSERT_TRUE (restored->loadState (*state));
    EXPECT_EQ (restored->paramValue (paramIdFor ("depth")), 40.0);
    EXPECT_EQ (restored->paramValue (paramIdFor ("poles")), 10.0);
}

TEST (ClapModulation, ModulatedBlocksAllocateNothing)
{
    if (! ScopedAllocationCounter::isAvailable())
        GTEST_SKIP() << "allocation hooks stand aside in sanitizer builds";

    auto plugin = runningInstance();
    // These buffers are filled once and reused for every block below, since the loop checks
    // allocation, not sound.
    ChannelBuffers<float> in (2, blockFrames), out (2, blockFrames);
    fillInput (in, 0);
    // A block with no events is rendered outside the counter; only the eight blocks after it are
    // checked.
    render (*plugin, {}, 0, 1);

    for (int b = 0; b < 8; ++b)
    {
        // Each block sends new amounts for all three parameters; e.g. b = 3 gives depth +15, poles
        // −3, min_freq +120.
        plugin->inputEvents().addParamMod (paramIdFor ("depth"), 5.0 * b);
        plugin->inputEvents().addParamMod (paramIdFor ("poles"), -1.0 * b);
        plugin->inputEvents().addParamMod (paramIdFor ("min_freq"), 40.0 * b);

        // The counter covers only the process call; the events were queued before it, so their
        // storage is not counted.
        ScopedAllocationCounter allocations;
        EXPECT_EQ (plugin->process (in.get(), out.get(), 2, blockFrames), CLAP_PROCESS_CONTINUE);
        EXPECT_EQ (allocations.count(), 0) << "block " << b;
    }
}
