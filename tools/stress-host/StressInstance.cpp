/*
 * Runs one plug-in instance under stress. The main thread creates it through create, and create
 * starts a dedicated audio thread that draws random blocks from a RandomBlock. The thread
 * processes each block while counting allocations and locks, reports failures, and paces itself to
 * a sped-up audio clock. The main thread and the audio thread coordinate through one mutex and
 * condition variable. pauseAudio returns only once the audio thread has stopped processing and is
 * waiting, and the main thread changes sampleRate, maxFrames, channels and active only in that
 * state.
 */
#include "StressInstance.h"

#include "AllocationCounter.h"
#include "LockCounter.h"
#include "RandomBlock.h"

#include <chrono>
#include <cmath>

namespace solvane::stress
{
namespace
{
    // The size the plug-in is first activated with, and the size every RandomBlock is built for.
    constexpr uint32_t largestBlock = 8192;

    // Stops at the first sample that is NaN or infinite.
    template <typename Sample>
    bool allFinite (Sample* const* channels, uint32_t count, uint32_t frames)
    {
        for (uint32_t c = 0; c < count; ++c)
            for (uint32_t i = 0; i < frames; ++i)
                if (! std::isfinite (channels[c][i]))
                    return false;

        return true;
    }
}

// Counts the allocations and locks of the audio thread while it is alive, and
// leaves the counts in cost when it goes.
class StressInstance::AudioThreadCostCounter
{
public:
    // The counters begin when this object is built, so only the calls made during its lifetime are
    // counted.
    explicit AudioThreadCostCounter (AudioThreadCost& c) : cost (c) {}

    // The counts are read on destruction. In a lambda this happens after the return value has been
    // computed, so the plug-in call is fully counted.
    ~AudioThreadCostCounter()
    {
        cost.allocations = allocationCounter.count();
        cost.locks = lockCounter.count();
    }

    AudioThreadCostCounter (const AudioThreadCostCounter&) = delete;
    AudioThreadCostCounter& operator= (const AudioThreadCostCounter&) = delete;

private:
    AudioThreadCost& cost;
    ScopedAllocationCounter allocationCounter;
    ScopedLockCounter lockCounter;
};

StressInstance::StressInstance (int serial, StressReport& r) : number (serial), report (r) {}

std::unique_ptr<StressInstance> StressInstance::create (const host::ClapModule& module, const std::string& pluginId, int serial, uint64_t seed,
                                                        double speed, StressReport& report, StressReport::ThreadSlot& mainSlot,
                                                        std::string& error)
{
    std::unique_ptr<StressInstance> self (new StressInstance (serial, report));

    // timed passes through whatever the lambda returns, here the host or null.
    self->guiHost = report.timed (mainSlot, Call::createInstance, 0.0, [&]
    {
        return host::ClapGuiHost::create (module, pluginId, error);
    });

    if (self->guiHost == nullptr)
        return nullptr;

    // This host's audio threads process and flush; its loop must not.
    self->guiHost->processesOnLoop = false;
    // The parameters are read before the audio thread starts, because it copies them into its
    // RandomBlock.
    self->params = self->plugin().params();

    if (! self->activate (48000.0, largestBlock))
    {
        error = "the plug-in could not be activated";
        return nullptr;
    }

    // The raw pointer stays valid because the destructor joins this thread before anything else is
    // torn down.
    self->audioThread = std::thread ([raw = self.get(), seed, speed] { raw->audioLoop (seed, speed); });
    ++report.instancesCreated;
    return self;
}

StressInstance::~StressInstance()
{
    if (audioThread.joinable())
    {
        {
            std::lock_guard<std::mutex> lock (handshake);
            quit = true;
        }

        changed.notify_all();
        audioThread.join();
    }

    // Reset only after the join, so the audio thread never calls into a destroyed plug-in.
    guiHost.reset();
}

void StressInstance::pauseAudio()
{
    std::unique_lock<std::mutex> lock (handshake);
    pauseWanted = true;
    changed.notify_all();
    // paused is set only after processing has stopped, so on return the plug-in is not processing.
    changed.wait (lock, [this] { return paused; });
}

void StressInstance::resumeAudio()
{
    {
        std::lock_guard<std::mutex> lock (handshake);
        pauseWanted = false;
    }

    // Notified after the lock is released, so the woken audio thread does not block on it at once.
    changed.notify_all();
}

bool StressInstance::activate (double rate, uint32_t frames)
{
    sampleRate = rate;
    maxFrames = frames;
    active = plugin().activate (rate, frames);
    return active;
}

void StressInstance::deactivate()
{
    plugin().deactivate();
    active = false;
}

bool StressInstance::selectChannels (uint32_t count)
{
    if (! plugin().selectPortsConfig (count))
        return false;

    channels = count;
    return true;
}

//==============================================================================
void StressInstance::audioLoop (uint64_t seed, double speed)
{
    StressReport::ThreadSlot slot (report);
    RandomBlock block (seed, params, largestBlock);

    using Clock = std::chrono::steady_clock;
    auto paceStart = Clock::now();
    double audioSecondsSincePaceStart = 0.0;

    for (;;)
    {
        bool wantPause, wantQuit;

        {
            // The flags are copied under the lock and acted on outside it, so calls into the
            // plug-in never hold the mutex that pauseAudio needs.
            std::lock_guard<std::mutex> lock (handshake);
            wantPause = pauseWanted;
            wantQuit = quit;
        }

        if (wantPause || wantQuit || ! active)
        {
            if (plugin().isProcessing())
                report.timed (slot, Call::stopProcessing, 0.0, [&] { plugin().stopProcessing(); });

            if (wantQuit)
                return;

            std::unique_lock<std::mutex> lock (handshake);
            paused = true;
            changed.notify_all();
            changed.wait (lock, [this] { return ! pauseWanted || quit; });
            paused = false;
            // The pacing restarts after a wait, so the time spent paused does not count as lag to
            // catch up.
            paceStart = Clock::now();
            audioSecondsSincePaceStart = 0.0;
            continue;
        }

        if (! plugin().isProcessing())
        {
            const auto started = report.timed (slot, Call::startProcessing, 0.0, [&] { return plugin().startProcessing(); });

            if (! started)
                report.fail ("instance %d: start_processing failed while active", number);
        }

        // Now and then a host stops processing an active plug-in and sends it
        // parameter changes through flush, from the audio thread.
        if (std::uniform_real_distribution<double> (0.0, 1.0) (block.random()) < 0.03)
        {
            flushFromAudioThread (block, slot);
            // Skips the pacing for this pass; the next pass restarts processing, since the flush
            // stopped it.
            continue;
        }

        const auto before = report.framesProcessed.load();
        processBlock (block, slot);
        audioSecondsSincePaceStart += (double) (report.framesProcessed.load() - before) / sampleRate;

        // The host's audio clock, run faster than real time: wait when ahead of it.
        const auto due = paceStart + std::chrono::duration_cast<Clock::duration> (
                                         std::chrono::duration<double> (audioSecondsSincePaceStart / speed));

        if (due > Clock::now())
            std::this_thread::sleep_until (due);
    }
}

void StressInstance::processBlock (RandomBlock& block, StressReport::ThreadSlot& slot)
{
    const auto drawn = drawBlock (block);
    BlockOutcome outcome;

    if (drawn.doublePrecision)
    {
        outcome = processDrawn (drawn, block.input64(), block.output64(), slot);
        ++report.blocks64;
    }
    else
    {
        outcome = processDrawn (drawn, block.input32(), block.output32(), slot);
        ++report.blocks32;
    }

    countBlock (drawn);
    checkBlock (drawn, outcome);
}

// The draws keep their order, so that a seed replays the same run.
StressInstance::DrawnBlock StressInstance::drawBlock (RandomBlock& block)
{
    auto& rng = block.random();
    auto chance = [&rng] { return std::uniform_real_distribution<double> (0.0, 1.0) (rng); };

    DrawnBlock drawn;
    drawn.frames = block.nextLength (maxFrames);
    drawn.badInput = block.fillInput (channels, drawn.frames);
    drawn.doublePrecision = chance() < 0.3;
    drawn.inPlace = chance() < 0.25;
    // A missing input is drawn only when not in place, because in-place processing passes the
    // output buffers as the input.
    drawn.noInput = ! drawn.inPlace && chance() < 0.03;

    // The events go to the plug-in's input list; drawing the transport after them keeps the order
    // a seed replays.
    block.addEvents (plugin().inputEvents(), drawn.frames, drawn.values, drawn.modulations);
    drawn.transport = block.nextTransport (drawn.frames, sampleRate, drawn.jumped);
    return drawn;
}

// The same block in either precision: copied for in-place processing,
// processed with the audio thread's allocations and locks counted, checked.
template <typename Sample>
StressInstance::BlockOutcome StressInstance::processDrawn (const DrawnBlock& drawn, Sample* const* in, Sample* const* out,
                                                           StressReport::ThreadSlot& slot)
{
    const auto frames = drawn.frames;

    if (drawn.inPlace)
        for (uint32_t c = 0; c < channels; ++c)
            std::copy (in[c], in[c] + frames, out[c]);

    BlockOutcome outcome;

    // The duration passed is the block's audio length; 480 frames at 48 kHz give 0.01 s.
    outcome.status = report.timed (slot, Call::process, (double) frames / sampleRate, [&]
    {
        const AudioThreadCostCounter counter (outcome.cost);
        return plugin().process (drawn.inPlace ? out : (drawn.noInput ? nullptr : in), out, channels, frames, drawn.transport);
    });

    outcome.finite = allFinite (out, channels, frames);
    return outcome;
}

void StressInstance::countBlock (const DrawnBlock& drawn)
{
    report.framesProcessed += drawn.frames;
    report.valueEvents += drawn.values;
    report.modulationEvents += drawn.modulations;
    report.transportJumps += drawn.jumped ? 1 : 0;
    report.nonFiniteInputBlocks += drawn.badInput ? 1 : 0;
}

void StressInstance::checkBlock (const DrawnBlock& drawn, const BlockOutcome& outcome)
{
    const auto frames = drawn.frames;

    if (outcome.status == CLAP_PROCESS_ERROR)
        report.fail ("instance %d: process returned an error for %u frames", number, frames);

    // Non-finite output fails even when the input itself was non-finite; the message says which
    // input kind it had.
    if (! outcome.finite)
        report.fail ("instance %d: non-finite output from a %s-bit block of %u frames, %u channels, %s%s input",
                     number, drawn.doublePrecision ? "64" : "32", frames, channels, drawn.inPlace ? "in-place " : "",
                     drawn.noInput ? "no" : (drawn.badInput ? "non-finite" : "finite"));

    // Totals are updated before any failure is reported.
    addToTotals (outcome.cost);

    if (outcome.cost.allocations > 0)
        report.fail ("instance %d: %ld allocations in process (%u frames, %llu value and %llu modulation events)",
                     number, outcome.cost.allocations, frames, (unsigned long long) drawn.values,
                     (unsigned long long) drawn.modulations);

    if (outcome.cost.locks > 0)
        report.fail ("instance %d: %ld locks taken in process (%u frames)", number, outcome.cost.locks, frames);
}

void StressInstance::flushFromAudioThread (RandomBlock& block, StressReport::ThreadSlot& slot)
{
    // Processing stops first, so the flush comes between process calls rather than alongside one.
    report.timed (slot, Call::stopProcessing, 0.0, [&] { plugin().stopProcessing(); });

    uint64_t values = 0, modulations = 0;
    // A length of one frame puts every event at time 0.
    block.addEvents (plugin().inputEvents(), 1, values, modulations);

    AudioThreadCost cost;

    report.timed (slot, Call::flush, 0.0, [&]
    {
        const AudioThreadCostCounter counter (cost);
        plugin().flushParams();
    });

    report.valueEvents += values;
    report.modulationEvents += modulations;
    addToTotals (cost);

    if (cost.allocations > 0)
        report.fail ("instance %d: %ld allocations in flush on the audio thread", number, cost.allocations);

    if (cost.locks > 0)
        report.fail ("instance %d: %ld locks taken in flush on the audio thread", number, cost.locks);
}

void StressInstance::addToTotals (const AudioThreadCost& cost)
{
    // Only positive counts go into the unsigned totals.
    if (cost.allocations > 0)
        report.audioAllocations += (uint64_t) cost.allocations;

    if (cost.locks > 0)
        report.audioLocks += (uint64_t) cost.locks;
}
}
