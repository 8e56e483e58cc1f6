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
    constexpr uint32_t largestBlock = 8192;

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

StressInstance::StressInstance (int serial, StressReport& r) : number (serial), report (r) {}

std::unique_ptr<StressInstance> StressInstance::create (const host::ClapModule& module, const std::string& pluginId, int serial, uint64_t seed,
                                                        double speed, StressReport& report, StressReport::ThreadSlot& mainSlot,
                                                        std::string& error)
{
    std::unique_ptr<StressInstance> self (new StressInstance (serial, report));

    self->guiHost = report.timed (mainSlot, Call::createInstance, 0.0, [&]
    {
        return host::ClapGuiHost::create (module, pluginId, error);
    });

    if (self->guiHost == nullptr)
        return nullptr;

    // This host's audio threads process and flush; its loop must not.
    self->guiHost->processesOnLoop = false;
    self->params = self->plugin().params();

    if (! self->activate (48000.0, largestBlock))
    {
        error = "the plug-in could not be activated";
        return nullptr;
    }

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

    guiHost.reset();
}

void StressInstance::pauseAudio()
{
    std::unique_lock<std::mutex> lock (handshake);
    pauseWanted = true;
    changed.notify_all();
    changed.wait (lock, [this] { return paused; });
}

void StressInstance::resumeAudio()
{
    {
        std::lock_guard<std::mutex> lock (handshake);
        pauseWanted = false;
    }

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
    auto& rng = block.random();
    auto chance = [&rng] { return std::uniform_real_distribution<double> (0.0, 1.0) (rng); };

    const auto frames = block.nextLength (maxFrames);
    const auto badInput = block.fillInput (channels, frames);
    const auto doublePrecision = chance() < 0.3;
    const auto inPlace = chance() < 0.25;
    const auto noInput = ! inPlace && chance() < 0.03;

    uint64_t values = 0, modulations = 0;
    block.addEvents (plugin().inputEvents(), frames, values, modulations);

    bool jumped = false;
    const auto* transport = block.nextTransport (frames, sampleRate, jumped);

    long allocations = 0, locks = 0;
    clap_process_status status {};
    bool finite = false;
    const auto blockSeconds = (double) frames / sampleRate;

    // The same block in either precision: copied for in-place processing,
    // processed with the audio thread's allocations and locks counted, checked.
    const auto processBlock = [&] (auto* const* in, auto* const* out)
    {
        if (inPlace)
            for (uint32_t c = 0; c < channels; ++c)
                std::copy (in[c], in[c] + frames, out[c]);

        status = report.timed (slot, Call::process, blockSeconds, [&]
        {
            ScopedAllocationCounter allocationCounter;
            ScopedLockCounter lockCounter;
            const auto s = plugin().process (inPlace ? out : (noInput ? nullptr : in), out, channels, frames, transport);
            allocations = allocationCounter.count();
            locks = lockCounter.count();
            return s;
        });

        finite = allFinite (out, channels, frames);
    };

    if (doublePrecision)
    {
        processBlock (block.input64(), block.output64());
        ++report.blocks64;
    }
    else
    {
        processBlock (block.input32(), block.output32());
        ++report.blocks32;
    }

    report.framesProcessed += frames;
    report.valueEvents += values;
    report.modulationEvents += modulations;
    report.transportJumps += jumped ? 1 : 0;
    report.nonFiniteInputBlocks += badInput ? 1 : 0;

    if (status == CLAP_PROCESS_ERROR)
        report.fail ("instance %d: process returned an error for %u frames", number, frames);

    if (! finite)
        report.fail ("instance %d: non-finite output from a %s-bit block of %u frames, %u channels, %s%s input",
                     number, doublePrecision ? "64" : "32", frames, channels, inPlace ? "in-place " : "",
                     noInput ? "no" : (badInput ? "non-finite" : "finite"));

    if (allocations > 0)
    {
        report.audioAllocations += (uint64_t) allocations;
        report.fail ("instance %d: %ld allocations in process (%u frames, %llu value and %llu modulation events)",
                     number, allocations, frames, (unsigned long long) values, (unsigned long long) modulations);
    }

    if (locks > 0)
    {
        report.audioLocks += (uint64_t) locks;
        report.fail ("instance %d: %ld locks taken in process (%u frames)", number, locks, frames);
    }
}

void StressInstance::flushFromAudioThread (RandomBlock& block, StressReport::ThreadSlot& slot)
{
    report.timed (slot, Call::stopProcessing, 0.0, [&] { plugin().stopProcessing(); });

    uint64_t values = 0, modulations = 0;
    block.addEvents (plugin().inputEvents(), 1, values, modulations);

    long allocations = 0, locks = 0;

    report.timed (slot, Call::flush, 0.0, [&]
    {
        ScopedAllocationCounter allocationCounter;
        ScopedLockCounter lockCounter;
        plugin().flushParams();
        allocations = allocationCounter.count();
        locks = lockCounter.count();
    });

    report.valueEvents += values;
    report.modulationEvents += modulations;

    if (allocations > 0)
    {
        report.audioAllocations += (uint64_t) allocations;
        report.fail ("instance %d: %ld allocations in flush on the audio thread", number, allocations);
    }

    if (locks > 0)
    {
        report.audioLocks += (uint64_t) locks;
        report.fail ("instance %d: %ld locks taken in flush on the audio thread", number, locks);
    }
}
}
