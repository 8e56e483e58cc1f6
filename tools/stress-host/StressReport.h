#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <type_traits>

namespace solvane::stress
{
// The calls the run makes and times, on the audio threads and the main thread.
enum class Call
{
    process, flush, startProcessing, stopProcessing,
    createInstance, destroyInstance, activate, deactivate, selectPorts,
    saveState, loadState, freshInstanceCheck, valueText, textToValue,
    openEditor, closeEditor, editorSize, loopTurn, mainFlush,
    crawlPresets, loadPreset,
    count
};

const char* callName (Call call);
bool isAudioThreadCall (Call call);

// What the run did and what went wrong, written by every thread without locks
// or allocation (the audio threads' part of it runs where those are not
// allowed), and a watchdog that ends the process when a call never returns.
class StressReport
{
public:
    explicit StressReport (double slowdown);
    ~StressReport();

    // A thread's place in the watchdog's table; released when it goes.
    class ThreadSlot
    {
    public:
        explicit ThreadSlot (StressReport& report);
        ~ThreadSlot();

        ThreadSlot (const ThreadSlot&) = delete;
        ThreadSlot& operator= (const ThreadSlot&) = delete;

    private:
        friend class StressReport;
        StressReport& owner;
        int index;
    };

    // Runs f as the call, measures it and checks it against the call's bound:
    // seconds of audio for an audio-thread call (the time the host gives it),
    // none for a main-thread call.
    template <typename Function>
    auto timed (ThreadSlot& slot, Call call, double audioSeconds, Function&& f)
    {
        const auto start = begin (slot, call);

        if constexpr (std::is_void_v<decltype (f())>)
        {
            f();
            end (slot, call, start, audioSeconds);
        }
        else
        {
            auto result = f();
            end (slot, call, start, audioSeconds);
            return result;
        }
    }

    // A failed check, as printf would format it.
    void fail (const char* format, ...) __attribute__ ((format (printf, 2, 3)));

    uint64_t failureCount() const noexcept              { return failures.load(); }

    // What a call may take at most, in seconds, for a block of this many seconds.
    double boundFor (Call call, double audioSeconds) const noexcept;

    // Counts of what happened, kept by the threads that did it.
    std::atomic<uint64_t> blocks32 { 0 }, blocks64 { 0 }, framesProcessed { 0 };
    std::atomic<uint64_t> valueEvents { 0 }, modulationEvents { 0 }, transportJumps { 0 }, nonFiniteInputBlocks { 0 };
    std::atomic<uint64_t> audioAllocations { 0 }, audioLocks { 0 };
    std::atomic<uint64_t> instancesCreated { 0 }, mostInstancesAtOnce { 0 };
    std::atomic<uint64_t> statesCompared { 0 }, presetsApplied { 0 }, presetsCrawled { 0 }, editorsOpened { 0 };

    void noteInstancesAlive (uint64_t alive) noexcept;

    // The summary: what ran, the worst time of each call, and the failures.
    void print (double minutes, int instances, uint64_t seed, bool allocationsChecked, bool locksChecked) const;

    StressReport (const StressReport&) = delete;
    StressReport& operator= (const StressReport&) = delete;

private:
    using Clock = std::chrono::steady_clock;

    Clock::time_point begin (ThreadSlot& slot, Call call) noexcept;
    void end (ThreadSlot& slot, Call call, Clock::time_point start, double audioSeconds) noexcept;
    void watch();

    struct CallStats
    {
        std::atomic<uint64_t> count { 0 };
        std::atomic<int64_t> worstMicros { 0 };
        std::atomic<uint64_t> overBound { 0 };
    };

    struct Slot
    {
        std::atomic<bool> inUse { false };
        std::atomic<int64_t> startedMicros { 0 };   // 0 while no call runs
        std::atomic<int> call { 0 };
    };

    static constexpr int maxThreads = 256;
    static constexpr int keptFailures = 32;

    double slowdown;
    Clock::time_point origin = Clock::now();
    std::array<CallStats, (size_t) Call::count> stats;
    std::array<Slot, maxThreads> slots;

    std::atomic<uint64_t> failures { 0 };
    std::array<std::array<char, 400>, keptFailures> failureTexts {};
    std::array<std::atomic<bool>, keptFailures> failureWritten {};

    std::atomic<bool> stopWatching { false };
    std::thread watchdog;
};
}
