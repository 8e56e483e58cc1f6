/*
 * Times each call the run makes against a per-call bound and keeps counts, worst times and up to
 * 32 failure messages in fixed atomic tables, while a watchdog thread aborts the process when a
 * call stays unfinished too long. A thread claims a ThreadSlot and wraps each call in timed. begin
 * publishes the call and its start time in the slot; end clears the slot, records the time and
 * checks the bound. The watchdog scans the slots every 200 ms, and print reads the totals once the
 * run is over.
 */
#include "StressReport.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace solvane::stress
{
namespace
{
    // A process call may take the time of its own block, which is all a host
    // gives it, plus 0.5 s for a machine shared with other jobs, whose
    // scheduler was seen to keep a thread waiting for a quarter of that. A
    // plug-in waiting for a lock the main thread holds through a state load or
    // an editor build, or for a message, takes longer; a lock it takes at all
    // is counted apart.
    constexpr double audioSlack = 0.5;

    // The slowest main-thread call is opening an editor, which decodes and
    // scales the panel's pictures (0.1 s on an idle machine, 2 s seen on a
    // loaded one). A host's window freezes for as long as a main-thread call
    // runs; 5 s is far past what a user accepts and still clear of a busy
    // machine's scheduling.
    constexpr double mainBound = 5.0;

    // A call that has not returned after this long never will.
    constexpr double hangSeconds = 60.0;

    constexpr const char* names[] = {
        "process", "flush (audio thread)", "start_processing", "stop_processing",
        "create instance", "destroy instance", "activate", "deactivate", "select ports",
        "save state", "load state", "fresh instance check", "value to text", "text to value",
        "open editor", "close editor", "editor size", "event loop turn", "flush (main thread)",
        "crawl presets", "load preset",
    };

    // Keeps names in step with the Call enumerators: callName indexes it by an enumerator's value,
    // so a new call needs its name at the same place here.
    static_assert (std::size (names) == (size_t) Call::count);
}

const char* callName (Call call)
{
    return names[(size_t) call];
}

bool isAudioThreadCall (Call call)
{
    return call == Call::process || call == Call::flush || call == Call::startProcessing || call == Call::stopProcessing;
}

StressReport::StressReport (double s) : slowdown (s)
{
    for (auto& written : failureWritten)
        written.store (false);

    // Started last in the constructor, so slowdown, origin and the slots it reads are all set
    // before it runs.
    watchdog = std::thread ([this] { watch(); });
}

StressReport::~StressReport()
{
    // The watchdog sees this only after its current 200 ms sleep, so destruction can wait that
    // long.
    stopWatching = true;
    watchdog.join();
}

StressReport::ThreadSlot::ThreadSlot (StressReport& report) : owner (report), index (-1)
{
    // Claims the first free of the 256 slots; when all are taken index stays -1, and the thread's
    // calls are still timed and counted but never watched.
    for (int i = 0; i < maxThreads && index < 0; ++i)
    {
        bool expected = false;

        if (report.slots[(size_t) i].inUse.compare_exchange_strong (expected, true))
            index = i;
    }
}

StressReport::ThreadSlot::~ThreadSlot()
{
    if (index >= 0)
        owner.slots[(size_t) index].inUse.store (false);
}

double StressReport::boundFor (Call call, double audioSeconds) const noexcept
{
    // Example: a 512-frame block at 48 kHz gives audioSeconds of about 0.0107 and a bound of about
    // 0.511 s at slowdown 1; every main-thread call gets 5 s, or 10 s at slowdown 2.
    return slowdown * (isAudioThreadCall (call) ? audioSeconds + audioSlack : mainBound);
}

StressReport::Clock::time_point StressReport::begin (ThreadSlot& slot, Call call) noexcept
{
    const auto now = Clock::now();

    if (slot.index >= 0)
    {
        auto& s = slots[(size_t) slot.index];
        s.call.store ((int) call);
        // At least 1 microsecond, because 0 means that no call runs; a call begun in origin's
        // first microsecond would otherwise look idle to the watchdog.
        s.startedMicros.store (std::max<int64_t> (1, std::chrono::duration_cast<std::chrono::microseconds> (now - origin).count()));
    }

    return now;
}

void StressReport::end (ThreadSlot& slot, Call call, Clock::time_point start, double audioSeconds) noexcept
{
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds> (Clock::now() - start).count();

    // Cleared before the bound check, so the watchdog stops watching the call as soon as it
    // returns.
    if (slot.index >= 0)
        slots[(size_t) slot.index].startedMicros.store (0);

    auto& s = stats[(size_t) call];
    ++s.count;

    auto worst = s.worstMicros.load();

    // Raises worstMicros to micros unless another thread has stored a larger value; a failed
    // compare_exchange_weak reloads worst, and the loop ends once worst is at least micros.
    while (micros > worst && ! s.worstMicros.compare_exchange_weak (worst, micros))
    {
    }

    const auto bound = boundFor (call, audioSeconds);

    // The count and worst time are already recorded; a call over its bound is also counted in
    // overBound and reported as a failure.
    if ((double) micros > bound * 1.0e6)
    {
        ++s.overBound;
        fail ("%s took %.1f ms, over its bound of %.1f ms", callName (call), (double) micros / 1000.0, bound * 1000.0);
    }
}

void StressReport::fail (const char* format, ...)
{
    // Each failure takes the next index, so threads failing at once write separate buffers without
    // a lock; failures past the first 32 are only counted. A text is cut to 399 characters, and
    // failureWritten is set after writing so print skips a buffer still being filled.
    const auto index = failures.fetch_add (1);

    if (index >= (uint64_t) keptFailures)
        return;

    auto& text = failureTexts[(size_t) index];
    va_list args;
    va_start (args, format);
    std::vsnprintf (text.data(), text.size(), format, args);
    va_end (args);
    failureWritten[(size_t) index].store (true);
}

void StressReport::noteInstancesAlive (uint64_t alive) noexcept
{
    auto most = mostInstancesAtOnce.load();

    // The same lock-free maximum as worstMicros in end.
    while (alive > most && ! mostInstancesAtOnce.compare_exchange_weak (most, alive))
    {
    }
}

void StressReport::watch()
{
    // With slowdown 2 a call may run 120 s before the process is ended.
    const auto limitMicros = (int64_t) (hangSeconds * slowdown * 1.0e6);

    while (! stopWatching.load())
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (200));
        const auto now = std::chrono::duration_cast<std::chrono::microseconds> (Clock::now() - origin).count();

        for (const auto& s : slots)
        {
            const auto started = s.startedMicros.load();

            // A started time of 0 means the slot's thread is between calls.
            if (started != 0 && now - started > limitMicros)
            {
                std::fprintf (stderr, "FAILED: %s has not returned after %.0f s; the run is stuck\n",
                              callName ((Call) s.call.load()), (double) (now - started) / 1.0e6);
                std::fflush (stderr);
                // Aborts, because the run cannot finish while a call never returns.
                std::abort();
            }
        }
    }
}

void StressReport::print (double minutes, int instances, uint64_t seed, bool allocationsChecked, bool locksChecked) const
{
    std::printf ("stress run: %.2f minutes, seed %llu, up to %d instances (%llu created, at most %llu at once)\n",
                 minutes, (unsigned long long) seed, instances, (unsigned long long) instancesCreated.load(),
                 (unsigned long long) mostInstancesAtOnce.load());
    std::printf ("audio: %llu blocks of 32-bit and %llu of 64-bit samples, %llu frames, %llu value and %llu modulation events,\n"
                 "       %llu transport jumps, %llu blocks with non-finite input\n",
                 (unsigned long long) blocks32.load(), (unsigned long long) blocks64.load(),
                 (unsigned long long) framesProcessed.load(), (unsigned long long) valueEvents.load(),
                 (unsigned long long) modulationEvents.load(), (unsigned long long) transportJumps.load(),
                 (unsigned long long) nonFiniteInputBlocks.load());
    std::printf ("main: %llu states compared in fresh instances, %llu presets applied, %llu presets crawled, %llu editors opened\n",
                 (unsigned long long) statesCompared.load(), (unsigned long long) presetsApplied.load(),
                 (unsigned long long) presetsCrawled.load(), (unsigned long long) editorsOpened.load());

    if (allocationsChecked)
        std::printf ("audio-thread allocations: %llu\n", (unsigned long long) audioAllocations.load());
    else
        std::printf ("audio-thread allocations: not checked (the sanitizer's allocator stands in for the hooks)\n");

    if (locksChecked)
        std::printf ("audio-thread locks: %llu\n", (unsigned long long) audioLocks.load());
    else
        std::printf ("audio-thread locks: not checked (the sanitizer hooks the lock functions itself)\n");

    std::printf ("%-24s %10s %12s %12s %6s\n", "call", "count", "worst ms", "bound ms", "over");

    uint64_t operations = 0;

    for (size_t i = 0; i < stats.size(); ++i)
    {
        const auto call = (Call) i;
        const auto& s = stats[i];
        operations += s.count.load();
        // An audio-thread call's bound is shown for an empty block, 500 ms times slowdown, and
        // marked +b, since its real bound adds each block's length.
        const auto bound = boundFor (call, 0.0) * 1000.0;
        std::printf ("%-24s %10llu %12.2f %9.0f%s %6llu\n", callName (call), (unsigned long long) s.count.load(),
                     (double) s.worstMicros.load() / 1000.0, bound, isAudioThreadCall (call) ? "+b" : "  ",
                     (unsigned long long) s.overBound.load());
    }

    std::printf ("operations: %llu (+b: plus the block's own duration)\n", (unsigned long long) operations);

    const auto total = failures.load();

    // Prints at most the first 32 messages, and only those fully written.
    for (size_t i = 0; i < (size_t) std::min<uint64_t> (total, (uint64_t) keptFailures); ++i)
        if (failureWritten[i].load())
            std::printf ("FAILED: %s\n", failureTexts[i].data());

    if (total > (uint64_t) keptFailures)
        std::printf ("... and %llu more failures\n", (unsigned long long) (total - (uint64_t) keptFailures));

    // PASSED needs zero failures, counting those whose text was not kept.
    std::printf ("%s: %llu failures\n", total == 0 ? "PASSED" : "FAILED", (unsigned long long) total);
}
}
